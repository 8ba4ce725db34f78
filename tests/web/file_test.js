// node --test file_test.js: the queue of what the user sends (web/file.js) outside any browser:
// what a session's program reads of the lines sent, and what the screen shows of them, as tables
// of cases; what each session gets of what was sent to several; and a property of every run.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const {CreerFile} = require(path.join(__dirname, '..', '..', 'web', 'file.js'));

const decodeur = new TextDecoder();

// One session's input, whose echo is kept; each action of the case is done in turn, a read
// giving the text it got, or "<attend>" when it waits, and "<attend>" then "->" and what it got
// once it comes. lien is a link's bytes, ahead of the rest; abandonner ends the session.
async function jouer(actions) {
  let echo = '';
  const file = CreerFile();
  const saisie = file.saisie(1, (texte) => { echo += texte; });
  const faire = {entrer: file.entrer, finir: file.finir, lien: (octets) => file.devant(1, octets),
                 abandonner: saisie.abandonner};
  const lu = [];
  const enCours = [];
  for (const [action, argument] of actions) {
    if (action !== 'lire') {
      faire[action](argument);
      continue;
    }
    const attendra = saisie.rienALire();
    const lecture = saisie.lire(argument).then((octets) => decodeur.decode(octets));
    if (!attendra) {
      lu.push(await lecture);
    } else {
      const rang = lu.push('<attend>') - 1;
      enCours.push(lecture.then((texte) => { lu[rang] += `->${texte}`; }));
    }
  }
  await Promise.all(enCours.map((fin) => Promise.race([fin, Promise.resolve()])));
  return {lu, echo, saisie};
}

const octets = (texte) => new TextEncoder().encode(texte);

// Each case: its actions, what each read got, the echo the screen got.
const CAS = [
  {nom: 'une ligne', actions: [['entrer', '(a.b)'], ['lire', 100]],
   lu: ['(a.b)\n'], echo: '(a.b)\n'},
  {nom: 'deux lignes, une par lecture', actions: [['entrer', 'a'], ['entrer', 'b'],
                                                   ['lire', 100], ['lire', 100]],
   lu: ['a\n', 'b\n'], echo: 'a\nb\n'},
  {nom: 'une lecture plus courte que la ligne la prend en morceaux',
   actions: [['entrer', '((a+b).!c)'], ['lire', 3], ['lire', 3], ['lire', 100]],
   lu: ['((a', '+b)', '.!c)\n'], echo: '((a+b).!c)\n'},
  {nom: 'rien n\'est montre avant que le programme lise', actions: [['entrer', '(a.b)']],
   lu: [], echo: ''},
  {nom: 'une lecture qui attend prend la ligne envoyee ensuite',
   actions: [['lire', 100], ['entrer', 'o']], lu: ['<attend>->o\n'], echo: 'o\n'},
  {nom: 'Ctrl-D sur une ligne vide finit l\'entree, pour toutes les lectures',
   actions: [['entrer', 'a'], ['finir', ''], ['entrer', 'b'], ['lire', 10], ['lire', 10],
             ['lire', 10]],
   lu: ['a\n', '', ''], echo: 'a\n'},
  {nom: 'Ctrl-D derriere un texte le donne sans fin de ligne',
   actions: [['finir', '(a.b'], ['lire', 10], ['finir', ''], ['lire', 10]],
   lu: ['(a.b', ''], echo: '(a.b'},
  {nom: 'un lien donne ses octets tels quels, son echo montre le zero',
   actions: [['lien', octets('(a.\0b)')], ['lire', 100]],
   lu: ['(a.\0b)\n'], echo: '(a.^@b)\n'},
  {nom: 'un lien de plusieurs lignes les donne une par lecture, chacune son echo',
   actions: [['lien', octets('(a.b)\no\n(a+b)')], ['lire', 100]],
   lu: ['(a.b)\n'], echo: '(a.b)\n'},
  {nom: 'un lien de plusieurs lignes, lu jusqu\'au bout',
   actions: [['lien', octets('(a.b)\no\n(a+b)\n')], ['lire', 100], ['lire', 100],
             ['lire', 100], ['lire', 100]],
   lu: ['(a.b)\n', 'o\n', '(a+b)\n', '\n'], echo: '(a.b)\no\n(a+b)\n\n'},
  {nom: 'une ligne tapee montre ses caracteres de controle, sans les faire agir',
   actions: [['entrer', '(a\x1b[H\x1b[2J.b)\x7f'], ['lire', 100]],
   lu: ['(a\x1b[H\x1b[2J.b)\x7f\n'], echo: '(a^[[H^[[2J.b)^?\n'},
  {nom: 'Ctrl-D derriere un texte montre ses caracteres de controle, la tabulation telle quelle',
   actions: [['finir', 'a\tb\x01'], ['lire', 10]], lu: ['a\tb\x01'], echo: 'a\tb^A'},
  {nom: 'finir pendant une lecture qui attend lui donne la fin',
   actions: [['lire', 10], ['abandonner'], ['entrer', 'x'], ['lire', 10]],
   lu: ['<attend>->', ''], echo: ''},
  {nom: 'une lecture qui attend encore reste sans rien', actions: [['lire', 10]],
   lu: ['<attend>'], echo: ''},
  {nom: 'finir laisse ce qui attendait sans le lire',
   actions: [['entrer', 'a'], ['abandonner'], ['lire', 10]], lu: [''], echo: ''},
];

// What is sent behind the end of input is never read: it waits, shown, and is counted unread
// when the program ends, whether the end came before a read or while one waited.
const APRES_LA_FIN = [
  ['la fin envoyee avant la lecture', [['entrer', 'a'], ['finir', ''], ['entrer', 'x'],
                                      ['lire', 10], ['lire', 10], ['entrer', 'y'], ['lire', 10]]],
  ['la fin donnee a une lecture qui attend', [['entrer', 'a'], ['lire', 10], ['lire', 10],
                                             ['finir', ''], ['entrer', 'x'], ['entrer', 'y'],
                                             ['lire', 10]]],
];

for (const [nom, actions] of APRES_LA_FIN) {
  test(`saisie : apres Ctrl-D, ${nom}`, async () => {
    const {lu, echo, saisie} = await jouer(actions);
    assert.equal(lu.filter((l) => l.includes('x') || l.includes('y')).length, 0, lu.join('|'));
    assert.equal(echo, 'a\n');
    assert.deepEqual([saisie.enAttente(5), saisie.nombreEnAttente()], [['x', 'y'], 2]);
    assert.equal(saisie.abandonner(), 2);
    assert.equal(saisie.nombreEnAttente(), 0);
  });
}

for (const cas of CAS) {
  test(`saisie : ${cas.nom}`, async () => {
    const {lu, echo} = await jouer(cas.actions);
    assert.deepEqual(lu, cas.lu);
    assert.equal(echo, cas.echo);
  });
}

test('les lignes en attente se montrent, les premieres, jusqu\'a leur lecture', async () => {
  const {saisie} = await jouer([['entrer', 'a'], ['entrer', 'b'], ['finir', 'c'],
                                ['entrer', 'd']]);
  assert.deepEqual(saisie.enAttente(3), ['a', 'b', 'c']);
  assert.equal(saisie.nombreEnAttente(), 4);
  await saisie.lire(100);
  assert.deepEqual(saisie.enAttente(10), ['b', 'c', 'd']);
});

// The rest of a line too long for a read is no line of its own; the end of input is none.
test('les lignes que le programme ne lira pas sont comptees, puis ne sont plus en attente',
     async () => {
       const {saisie} = await jouer([['entrer', '((a+b).c)'], ['lire', 3], ['entrer', 'o'],
                                     ['finir', '']]);
       assert.equal(saisie.nombreEnAttente(), 1);
       assert.equal(saisie.abandonner(), 1);
       assert.deepEqual(saisie.enAttente(10), []);
       assert.equal(saisie.nombreEnAttente(), 0);
     });

test('vingt mille lignes collees arrivent toutes, dans l\'ordre', async () => {
  let echo = '';
  const file = CreerFile();
  const saisie = file.saisie(1, (texte) => { echo += texte; });
  const lignes = Array.from({length: 20000}, (_, k) => `(a${k % 10}.b)`);
  for (const ligne of lignes) file.entrer(ligne);
  let lu = '';
  for (let k = 0; k < lignes.length; ++k) lu += decodeur.decode(await saisie.lire(4096));
  const attendu = lignes.map((ligne) => `${ligne}\n`).join('');
  assert.equal(lu, attendu);
  assert.equal(echo, attendu);
  assert.equal(saisie.rienALire(), true);
});


// ---- Several sessions, one after another, as the page has them: what is sent goes to the
// session that runs, or, once the next is asked for (suivante), to that one.

// Each case: what is done, by name; the text each session read, and the counts of its lines
// left unread when it ended.
const SESSIONS = [
  {nom: 'ce qu\'une session finie n\'a pas lu, aucune autre ne le lit',
   faire: [['entrer', 'a'], ['entrer', 'b'], ['lire', 1], ['finir', 1], ['suivante'],
           ['entrer', 'c'], ['lire', 2]],
   lu: {1: 'a\n', 2: 'c\n'}, nonLues: {1: 1}},
  {nom: 'les lignes derriere un Ctrl-D sont comptees, jamais lues ensuite',
   faire: [['entrer', 'a'], ['finir-entree'], ['entrer', 'x'], ['lire', 1], ['lire', 1],
           ['finir', 1], ['suivante'], ['entrer', 'y'], ['lire', 2]],
   lu: {1: 'a\n', 2: 'y\n'}, nonLues: {1: 1}},
  {nom: 'envoye pendant qu\'une autre demarre, a elle, derriere son lien',
   faire: [['entrer', 'a'], ['finir', 1], ['suivante'], ['entrer', 'x'], ['lien', 2, '(a.b)'],
           ['lire', 2], ['lire', 2]],
   lu: {2: '(a.b)\nx\n'}, nonLues: {1: 1}},
  {nom: 'une lecture qui attend recoit la fin quand sa session finit',
   faire: [['lire', 1], ['finir', 1], ['suivante'], ['entrer', 'b'], ['lire', 2]],
   lu: {1: '', 2: 'b\n'}, nonLues: {1: 0}},
];

for (const cas of SESSIONS) {
  test(`file : ${cas.nom}`, async () => {
    const file = CreerFile();
    const lu = {};
    const nonLues = {};
    const saisies = {};
    const saisie = (n) => (saisies[n] ??= file.saisie(n, () => {}));
    const lectures = [];
    for (const [action, numero, texte] of cas.faire) {
      if (action === 'lire') {
        lu[numero] ??= '';
        lectures.push(saisie(numero).lire(100).then((o) => { lu[numero] += decodeur.decode(o); }));
      } else if (action === 'finir') {
        nonLues[numero] = saisie(numero).abandonner();
      } else if (action === 'lien') {
        file.devant(numero, octets(texte));
      } else if (action === 'finir-entree') {
        file.finir('');
      } else {
        file[action](numero);
      }
    }
    await Promise.all(lectures);
    assert.deepEqual(lu, cas.lu);
    assert.deepEqual(nonLues, cas.nonLues);
  });
}

// Whatever is sent, however it is cut, read and ended: each session reads what was sent to it,
// in order, up to its first end of input, and nothing else; when it ends, the lines it did not
// begin are its count; nothing of one session is ever read by another.
test('file : chaque octet lu une fois, dans l\'ordre, par sa session, ou compte non lu',
     async () => {
       const fc = require('fast-check');
       const encodeur = new TextEncoder();
       const texte = fc.string({unit: fc.constantFrom('a', '(', '.', ' ', '\r', '\0', 'é'),
                                maxLength: 6});
       const action = fc.oneof(
           fc.record({type: fc.constant('entrer'), texte}),
           fc.record({type: fc.constant('coller'), lignes: fc.array(texte, {maxLength: 30})}),
           fc.record({type: fc.constant('finir'), texte: fc.oneof(fc.constant(''), texte)}),
           fc.record({type: fc.constant('lire'), taille: fc.integer({min: 1, max: 9})}),
           fc.record({type: fc.constant('suivante')}));
       // The bytes a session may read of what it was sent: up to its first end of input.
       function lisibles(envois) {
         const fin = envois.indexOf(null);
         return encodeur.encode((fin < 0 ? envois : envois.slice(0, fin)).join(''));
       }
       // What each session was sent (null for an end of input) and read, kept apart from the
       // queue, with the count of each at its end. A read waits only once the session has read
       // all it may.
       async function jouerAuHasard(actions) {
         const file = CreerFile();
         const sessions = [{envois: [], lus: [], saisie: file.saisie(1, () => {})}];
         let lectures = Promise.resolve();
         const envoyer = (envoi) => sessions.at(-1).envois.push(envoi);
         const finir = async () => {
           sessions.at(-1).nonLues = sessions.at(-1).saisie.abandonner();
           await lectures;
         };
         for (const a of actions) {
           if (a.type === 'entrer' || a.type === 'coller') {
             for (const ligne of a.lignes ?? [a.texte]) {
               file.entrer(ligne);
               envoyer(`${ligne}\n`);
             }
           } else if (a.type === 'finir') {
             file.finir(a.texte);
             envoyer(a.texte === '' ? null : a.texte);
           } else if (a.type === 'lire') {
             const session = sessions.at(-1);
             session.attend = true;
             lectures = lectures.then(() => session.saisie.lire(a.taille)).then((o) => {
               session.attend = false;
               session.lus.push(...o);
             });
             await Promise.race([lectures, new Promise((r) => setImmediate(r))]);
             if (session.attend) {
               assert.equal(session.lus.length, lisibles(session.envois).length, 'attend a tort');
             }
           } else {
             await finir();
             sessions.push({envois: [], lus: [], saisie: file.saisie(file.suivante(), () => {})});
           }
         }
         await finir();
         return sessions;
       }
       await fc.assert(fc.asyncProperty(fc.array(action, {maxLength: 60}), async (actions) => {
         for (const [k, {envois, lus, nonLues}] of (await jouerAuHasard(actions)).entries()) {
           let debut = 0;
           let apresLaFin = false;
           let nonCommencees = 0;
           for (const envoi of envois) {
             if (envoi === null) {
               apresLaFin = true;
             } else {
               if (apresLaFin || debut >= lus.length) ++nonCommencees;
               if (!apresLaFin) debut += encodeur.encode(envoi).length;
             }
           }
           assert.deepEqual(lus, [...lisibles(envois).subarray(0, lus.length)], `session ${k + 1}`);
           assert.equal(nonLues, nonCommencees, `session ${k + 1} : lignes non lues`);
         }
       }), {numRuns: 300});
     });
