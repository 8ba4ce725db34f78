// node --test page_test.js, SITE in EVALBOOL_SITE: the page's wiring under node, on a DOM of
// jsdom's, the site's own index.html and scripts with the site's program: what the screen,
// the field, the waiting lines, the status line (each change of it, as a screen reader is told
// of it), the address and a saved session show after what a user does, as tables of cases. The
// browser suite (moteurs.js) keeps what needs a real engine: layout, keys as devices send them,
// the clipboard, printing, screen readers.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');

const {JSDOM, ResourceLoader, VirtualConsole} = require('jsdom');

const site = process.env.EVALBOOL_SITE;
const sortieDuProgramme = (entree) => require('./pilotes.js').sortieDuProgramme(site, entree);

const BANNIERE = '*** Evaluation d\'expressions booleennes ***';
const INVITE = 'Entrer l\'expression a evaluer :';
const QUESTION = 'Nouvelle expression (o/n) ?';
const RECOMMENCER = 'Entree ou une lettre pour recommencer';
const FIN = `[Programme termine, code de sortie 0 : ${RECOMMENCER}]`;
const ETAT_ET = 'Table de verite de 2 variables : 4 lignes';
const ETAT_ET_QUESTION = `${ETAT_ET}. ${QUESTION}`;
const ETAT_INVITE = 'Entrer l\'expression a evaluer';
const ETAT_FIN = `Programme termine, code de sortie 0 : ${RECOMMENCER}`;
const TABLE_ET = [' --------', '| a b    |', '|        |', '| 0 0  0 |', '| 0 1  0 |', '| 1 0  0 |',
                  '| 1 1  1 |', ' --------'];
const ECRAN_ET = [BANNIERE, '', `${INVITE} (a.b)`, '', '', 'Table de verite :', ...TABLE_ET, '',
                  `${QUESTION} `];
const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'bout_en_bout', 'seize_variables.entree'),
                              'utf8').split('\n')[0];
const DIX = '((((a.b).(c.d)).((e.f).(g.h))).(i.j))';  // 10 variables, 1,024 rows

// The site's files, as a web space serves them, under an origin of its own (so that the page
// has a storage); a file named in retenus waits until the test lets it go.
class Site extends ResourceLoader {
  constructor(retenus, dossier) {
    super();
    this.retenus = retenus;
    this.dossier = dossier;
  }

  fetch(url) {
    const nom = new URL(url).pathname.slice(1);
    const fichier = path.join(this.dossier, nom);
    const retenu = this.retenus.get(nom) ?? Promise.resolve();
    const octets = retenu.then(() => fs.readFileSync(fichier));
    octets.abort = () => {};
    return octets;
  }
}

// The page's time, tasks and frames, the test's own: a task or a frame runs only when the test
// steps (pas), each step a frame's 16 ms later, the tasks then due first, in the order they are
// due, then the frame asked for before it. Each look at the time finds it 10 ms later, as a
// program that works between two reads finds it: a long paste lets frames come between its
// reads, on any machine. What a task or a frame throws is the page's error.
function horlogeDuTest(erreurs) {
  let maintenant = 0;
  let numero = 0;
  let taches = [];  // {numero, quand, rappel}
  let rappels = [];
  let images = 0;
  const courir = (rappel) => {
    try {
      rappel();
    } catch (erreur) {
      erreurs.push(String(erreur));
    }
  };
  const page = {
    maintenant: () => (maintenant += 10),
    image: (rappel) => void rappels.push(rappel),
    tache(rappel, delai = 0) {
      taches.push({numero: ++numero, quand: maintenant + delai, rappel});
      return numero;
    },
    annuler(tache) {
      taches = taches.filter((t) => t.numero !== tache);
    },
  };
  function pas() {
    maintenant += 16;
    const dues = taches.filter((t) => t.quand <= maintenant);
    taches = taches.filter((t) => t.quand > maintenant);
    dues.sort((a, b) => a.quand - b.quand || a.numero - b.numero).forEach((t) => courir(t.rappel));
    const image = rappels.splice(0);
    if (image.length > 0) ++images;
    image.forEach(courir);
  }
  // Whether steps are still to run something: a frame asked for, or a task due within a second.
  const occupee = () => rappels.length > 0 || taches.some((t) => t.quand <= maintenant + 1000);
  return {page, pas, occupee, images: () => images};
}

// The page opened at its address, with lien as its fragment; garde, what the browser's storage
// already holds; retenus, the files whose download waits for page.lacher(nom); changer(window)
// runs before the page's scripts, dossier is another site; its time, tasks and frames are the
// test's (page.horloge), stepped while the test waits. Each change of the status line's
// text is kept in annonces, as a screen reader is told of it; the elements brought into view in
// defilements; the page's uncaught errors in erreurs, of which there must be none when it is
// closed, unless fautive.
function ouvrir({lien = '', garde = {}, retenus = [], changer = () => {}, dossier = site,
                 fautive = false} = {}) {
  const lachers = new Map();
  const attentes = new Map(retenus.map((nom) => [nom, new Promise((lacher) => {
    lachers.set(nom, lacher);
  })]));
  const erreurs = [];
  const defilements = [];  // the ids of the elements brought into view, in turn
  const horloge = horlogeDuTest(erreurs);
  const console = new VirtualConsole();
  console.on('jsdomError', (erreur) => {
    if (!/Not implemented: (navigation|HTMLFormElement)/.test(erreur.message)) {
      erreurs.push(erreur.message);
    }
  });
  const dom = new JSDOM(fs.readFileSync(path.join(dossier, 'index.html'), 'utf8'), {
    url: `https://evalbool.test/index.html${lien}`, runScripts: 'dangerously',
    resources: new Site(attentes, dossier), pretendToBeVisual: true, virtualConsole: console,
    beforeParse(window) {
      window.TextEncoder = TextEncoder;
      window.TextDecoder = TextDecoder;
      window.Element.prototype.scrollIntoView = function () {
        defilements.push(this.id);
      };
      for (const [cle, valeur] of Object.entries(garde)) window.localStorage.setItem(cle, valeur);
      window.evalboolHorloge = horloge.page;
      changer(window);
    },
  });
  const window = dom.window;
  const page = {window, document: window.document, annonces: [], erreurs, horloge, defilements,
                $: (id) => window.document.getElementById(id),
                lacher: (nom) => lachers.get(nom)(),
                fermer() {
                  window.close();
                  if (!fautive) assert.deepEqual(erreurs, [], 'erreurs de la page');
                }};
  // A screen reader is told of a change of the text, not of the same text set again.
  const etat = page.$('etat');
  let dernier = etat.textContent;
  new window.MutationObserver(() => {
    if (etat.textContent !== dernier) page.annonces.push(dit(etat.textContent));
    dernier = etat.textContent;
  }).observe(etat, {childList: true, characterData: true, subtree: true});
  return page;
}

// The page opened with these options for faire(page), closed however faire ends, once what the
// last step began has run up to the page's next task or frame: what faire gives.
async function surLaPage(options, faire) {
  const page = ouvrir(options);
  try {
    return await faire(page);
  } finally {
    await tour();
    page.fermer();
  }
}

// A copy of the site, changed by changer(dossier) (a file left out, cut or rewritten), for
// faire(dossier): what faire gives; the copy is removed however faire ends.
async function surUnSiteModifie(changer, faire) {
  const dossier = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'evalbool-page-'));
  try {
    for (const fichier of fs.readdirSync(site)) {
      fs.copyFileSync(path.join(site, fichier), path.join(dossier, fichier));
    }
    changer(dossier);
    return await faire(dossier);
  } finally {
    fs.rmSync(dossier, {recursive: true});
  }
}

// A text as speech gives it: the non-breaking space that makes the same message a change left
// out.
const dit = (texte) => texte.replace(/\u00a0/g, ' ').trim();

// What the page shows: the transcript's lines, the last being the prompt's with what the field
// holds; the lines waiting; the status line.
function vue(page) {
  const texte = (id) => page.$(id).textContent;
  const lignes = (texte('transcription') + texte('invite') + page.$('saisie').value).split('\n');
  const attente = [...page.document.querySelectorAll('#en-attente li')].map((li) => li.textContent);
  return {lignes, attente, etat: dit(texte('etat')), invite: texte('invite')};
}

// A turn of the test's own loop: what the page awaits (a file, the program's instance) comes in.
const tour = () => new Promise((suite) => setImmediate(suite));

// Steps the page until condition(page) holds, as long as a loaded machine needs.
async function attendreQue(page, condition, quoi, delai = 60000) {
  for (const debut = Date.now(); Date.now() - debut < delai;) {
    if (condition(page)) return;
    await tour();
    page.horloge.pas();
  }
  throw new Error(`${quoi}\n--- ecran ---\n${vue(page).lignes.slice(-20).join('\n')}\n` +
                  `--- etat --- ${vue(page).etat}`);
}

// Steps the page until nothing more is to happen: no frame asked for, no task due within a
// second, for twenty turns of the test's loop, in which the program's promises settle (a new
// session's program runs its main within one turn of being asked for).
async function auRepos(page) {
  for (let calmes = 0; calmes < 20;) {
    await tour();
    if (page.horloge.occupee()) {
      page.horloge.pas();
      calmes = 0;
    } else {
      ++calmes;
    }
  }
}

// The field's script has run: the field takes what is sent, before the page's other scripts.
const attendreLeChamp = (page) => attendreQue(page, (p) => p.window.evalboolChamp !== undefined,
                                              'pas de champ');

// The program has run, without a step of the page's, up to the question that a line just sent
// makes it ask: its screen shown, the frame and the task that would say it still to come.
async function jusquALaQuestionSansUnPas(page) {
  for (let k = 0; k < 1000 && !vue(page).invite.startsWith(QUESTION); ++k) await tour();
  assert.ok(vue(page).invite.startsWith(QUESTION), 'la question sans un pas de la page');
}

// The program has started and waits at the prompt or the question that begins invite, or the
// session has ended (FIN); nothing waits to be sent.
const attendreLInvite = (page, invite, delai) => attendreQue(
    page, (p) => p.$('invite').textContent.startsWith(invite) && p.window.evalboolSessions > 0,
    `l'invite n'est pas devenue "${invite}"`, delai);

// What a user does. A key as the browser gives it: the page takes it or not.
function touche(page, key, modificateurs = {}) {
  const evenement = new page.window.KeyboardEvent('keydown', {key, cancelable: true, bubbles: true,
                                                              ...modificateurs});
  page.$('saisie').dispatchEvent(evenement);
  return evenement.defaultPrevented;
}

// Text typed into the field where its caret is, as the field's own editing puts it in.
function taper(page, texte) {
  const champ = page.$('saisie');
  const debut = champ.selectionStart ?? champ.value.length;
  const fin = champ.selectionEnd ?? debut;
  champ.value = champ.value.slice(0, debut) + texte + champ.value.slice(fin);
  champ.setSelectionRange(debut + texte.length, debut + texte.length);
  champ.dispatchEvent(new page.window.InputEvent('input', {data: texte, bubbles: true}));
}

const entree = (page) => page.$('ligne').requestSubmit();

function ligne(page, texte) {
  taper(page, texte);
  entree(page);
}

// A paste of text at the caret, as the clipboard brings it; what the page does not take, the
// field puts in.
function coller(page, texte) {
  const evenement = new page.window.Event('paste', {cancelable: true, bubbles: true});
  evenement.clipboardData = {getData: (type) => (type === 'text/plain' ? texte : '')};
  page.$('saisie').dispatchEvent(evenement);
  if (!evenement.defaultPrevented) taper(page, texte);
}

const cliquer = (page, id) => page.$(id).click();

// The screen a session that typed the lines of entree shows: the program's text with each line
// typed behind the prompt or the question that read it, the program still waiting for the line
// after them (the end of input at the prompt closes its line).
function ecranAttendu(entree) {
  const lues = entree.split('\n').slice(0, -1);
  let k = 0;
  return sortieDuProgramme(entree).replace(
      /evaluer : |\(o\/n\) \? /g, (invite) => (k < lues.length ? `${invite}${lues[k++]}\n` :
                                                                invite)).replace(/ : \n$/, ' : ');
}

// Its last screen, from the last banner on, line by line.
function dernierEcran(entree) {
  const lignes = ecranAttendu(entree).split('\n');
  return lignes.slice(lignes.lastIndexOf(BANNIERE));
}

// ---- The status line: after each change of the screen, whether the program then reads or
// ends, what the screen shows; each change said, the same message again too.

const ETATS = [
  {nom: 'une table, puis la question', faire: (p) => ligne(p, '(a.b)'), invite: QUESTION,
   annonces: [ETAT_ET_QUESTION]},
  {nom: 'des blancs dans l\'expression : refus, puis fin sur la reponse',
   faire: (p) => ligne(p, '(a + b)'), invite: '[',
   annonces: [`Expression incorrecte. ${ETAT_FIN}`]},
  {nom: 'o apres la table : un nouvel ecran', faire: (p) => ligne(p, '(a.b)'),
   puis: (p) => ligne(p, 'o'), invite: INVITE, annonces: [ETAT_ET_QUESTION, ETAT_INVITE]},
  {nom: 'Ctrl-D a la question', faire: (p) => ligne(p, '(a.b)'),
   puis: (p) => touche(p, 'd', {ctrlKey: true}), invite: '[',
   annonces: [ETAT_ET_QUESTION, `${ETAT_ET}. ${ETAT_FIN}`]},
  {nom: 'Fin de l\'entree a l\'invite', faire: (p) => cliquer(p, 'fin'), invite: '[',
   annonces: [ETAT_FIN]},
  {nom: 'Entree sur l\'ecran de fin : un nouvel ecran', faire: (p) => cliquer(p, 'fin'),
   puis: (p) => entree(p), invite: INVITE, annonces: [ETAT_FIN, ETAT_INVITE]},
  {nom: 'la reponse sur la ligne de l\'expression', faire: (p) => ligne(p, '(a.b) o'),
   invite: INVITE, annonces: [ETAT_INVITE]},
  {nom: 'deux lignes collees : l\'ecran vide qui suit la table',
   faire: (p) => coller(p, '(a.b)\no\n'), invite: INVITE, annonces: [ETAT_INVITE]},
  {nom: 'trois lignes collees : le refus qui suit la table',
   faire: (p) => coller(p, '(a.b)\no\n(a.\n'), invite: QUESTION,
   annonces: [`Expression incorrecte. ${QUESTION}`]},
  {nom: 'le meme message encore, dit encore', faire: (p) => ligne(p, ''),
   puis: (p) => ligne(p, ''), invite: '', annonces: [ETAT_INVITE, ETAT_INVITE]},
];

for (const cas of ETATS) {
  test(`etat : ${cas.nom}`, async () => {
    await surLaPage({}, async (page) => {
      await attendreLInvite(page, INVITE);
      assert.deepEqual(page.annonces, [], 'le premier ecran est dit par la page elle-meme');
      cas.faire(page);
      if (cas.puis) {
        await attendreQue(page, (p) => p.annonces.length === 1, 'rien de dit');
        cas.puis(page);
      }
      await attendreQue(page, (p) => p.annonces.length === cas.annonces.length &&
                                     p.$('invite').textContent.startsWith(cas.invite),
                        `annonces : ${JSON.stringify(page.annonces)}`);
      await auRepos(page);
      assert.deepEqual(page.annonces, cas.annonces);
    });
  });
}

// Lines pasted while the program is busy are shown waiting, and said once, whole, then read in
// turn: their count is not said again as it falls, nor the prompt while lines still wait. What
// was said before the paste, the first prompt at the first frame, is not the case's.
test('etat : des lignes en attente pendant un long collage', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    const avant = page.annonces.length;
    coller(page, `${'((a+!b).c)\no\n'.repeat(3000)}(a.b)\nn\n`);
    await attendreLInvite(page, '[');
    const dites = page.annonces.slice(avant);
    assert.equal(dites.length, 2, dites.join(' | '));
    assert.match(dites[0], /^\d+ lignes en attente$/);
    assert.equal(dites[1], `${ETAT_ET}. ${ETAT_FIN}`);
    assert.deepEqual(vue(page).attente, []);
  });
});

// Lines pasted once the question is on the screen, before the frame that would say it: the
// program is busy with them at that frame, so the question is not said, their count is.
test('etat : des lignes collees avant que la question soit dite', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, '(a.b)');
    await jusquALaQuestionSansUnPas(page);
    coller(page, `o\n${'(a+b)\no\n'.repeat(50)}(a.b)\nn\n`);
    await attendreLInvite(page, '[');
    await auRepos(page);
    assert.equal(page.annonces.length, 2, page.annonces.join(' | '));
    assert.match(page.annonces[0], /^\d+ lignes en attente$/);
    assert.equal(page.annonces[1], `${ETAT_ET}. ${ETAT_FIN}`);
  });
});

// A line sent once the question is shown, before it is said, and read at once: the screen
// after it is said, not the one it followed.
test('etat : une reponse tapee avant que la question soit dite', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, '(a.b)');
    await jusquALaQuestionSansUnPas(page);
    ligne(page, 'o');
    await attendreLInvite(page, INVITE);
    await auRepos(page);
    assert.deepEqual(page.annonces, [ETAT_INVITE]);
  });
});

// ---- Sessions: each gets only what is its own.

// A line sent behind a Ctrl-D that the program has not read yet is never read: it waits, and
// the end line counts it.
test('session : une ligne derriere Ctrl-D est comptee non lue', async () => {
  await surLaPage({retenus: ['page.js']}, async (page) => {
    await attendreLeChamp(page);
    ligne(page, '(a.b)');
    touche(page, 'd', {ctrlKey: true});
    ligne(page, 'x');
    page.lacher('page.js');
    await attendreLInvite(page, '[');
    assert.equal(vue(page).lignes.at(-1),
                 `[Programme termine, code de sortie 0, 1 ligne non lue : ${RECOMMENCER}]`);
    assert.deepEqual(vue(page).attente, []);
  });
});

// Ctrl-D and a line typed while the largest table is written: the table's question reads the
// end of input, and the line behind it is counted unread; no new session starts.
test('session : Ctrl-D puis une ligne pendant la plus grande table', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, SEIZE);
    await attendreQue(page, (p) => p.window.document.getElementById('transcription')
        .textContent.includes('Table de verite :'), 'pas de table');
    touche(page, 'd', {ctrlKey: true});
    ligne(page, 'x');
    await attendreLInvite(page, '[');
    await auRepos(page);
    assert.equal(vue(page).lignes.at(-1),
                 `[Programme termine, code de sortie 0, 1 ligne non lue : ${RECOMMENCER}]`);
    assert.deepEqual([vue(page).attente, page.window.evalboolSessions], [[], 1]);
  });
});

// A paste that outlives its program: the lines it did not read, all sent to it at once, are
// counted unread and given up; none starts a new session.
test('session : un long collage qui survit au programme est compte non lu', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    coller(page, `a\nn\n${'b\n'.repeat(10000)}`);
    await attendreLInvite(page, '[');
    await auRepos(page);
    assert.equal(vue(page).lignes.at(-1),
                 `[Programme termine, code de sortie 0, 10000 lignes non lues : ${RECOMMENCER}]`);
    assert.deepEqual([vue(page).attente, page.window.evalboolSessions], [[], 1]);
  });
});

// Enter on the end screen: a new session, with nothing of the last one's, the link's or the
// lines typed before it.
async function verifierUneSessionNeuve(page) {
  entree(page);
  await attendreLInvite(page, INVITE);
  await auRepos(page);
  assert.deepEqual(vue(page).lignes, [BANNIERE, '', `${INVITE} `]);
  assert.deepEqual(vue(page).attente, []);
}

test('session : les lignes que le programme ne lit pas ne restent pas en attente', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    coller(page, '(a.b)\n(a+b)\n(b.c)\n(c+d)\n(d.e)\n(e+f)\n');
    await attendreLInvite(page, '[');
    const fin = `[Programme termine, code de sortie 0, 4 lignes non lues : ${RECOMMENCER}]`;
    assert.equal(vue(page).lignes.at(-1), fin);
    assert.deepEqual(vue(page).attente, []);
    assert.equal(page.$('en-attente').hidden, true);
    await verifierUneSessionNeuve(page);
  });
});

test('session : la seconde ne tape pas le lien encore', async () => {
  await surLaPage({lien: '#(a.b)'}, async (page) => {
    await attendreLInvite(page, QUESTION);
    assert.deepEqual(vue(page).lignes, ECRAN_ET);
    ligne(page, 'n');
    await attendreLInvite(page, '[');
    await verifierUneSessionNeuve(page);
    assert.equal(page.window.evalboolSessions, 2);
  });
});

// The page's first screen and its field are there before any other script; what is entered
// then (lines, a paste, a Ctrl-D) waits, shown, and goes to the first session alone, after the
// link's expression.
test('session : ce qui est entre avant les scripts va a la premiere seule', async () => {
  await surLaPage({lien: '#(a.b)', retenus: ['page.js']}, async (page) => {
    await attendreLeChamp(page);
    assert.deepEqual(vue(page).lignes, [BANNIERE, '', `${INVITE} `]);
    ligne(page, 'o');
    coller(page, '(a+!b)\n');
    touche(page, 'd', {ctrlKey: true});
    assert.deepEqual(vue(page).attente, ['o', '(a+!b)']);
    assert.equal(vue(page).etat, '2 lignes en attente');
    page.lacher('page.js');
    await attendreLInvite(page, '[');
    assert.deepEqual(vue(page).lignes, [...dernierEcran('(a.b)\no\n(a+!b)\n'), FIN]);
    assert.deepEqual(vue(page).attente, []);
    await verifierUneSessionNeuve(page);
  });
});

// The list shows the first fifty lines waiting, then how many more, before the scripts as after.
test('session : la liste montre les cinquante premieres lignes, puis combien de plus', async () => {
  await surLaPage({retenus: ['page.js']}, async (page) => {
    await attendreLeChamp(page);
    const lignes = Array.from({length: 60}, (_, k) => `(a.${k % 10})`);
    coller(page, `${lignes.join('\n')}\n`);
    assert.deepEqual(vue(page).attente, [...lignes.slice(0, 50), 'et 10 de plus']);
    assert.equal(vue(page).etat, '60 lignes en attente');
  });
});

// Enter on the end screen ends the session and asks for the next: a line sent before it has
// started is kept for it, and the old one never reads it.
test('session : ce qui est entre pendant un remplacement va a la suivante', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    cliquer(page, 'fin');
    await attendreLInvite(page, '[');
    entree(page);
    ligne(page, '(a+b)');
    await attendreQue(page, (p) => p.window.evalboolSessions === 2 &&
                                   vue(p).invite.startsWith(QUESTION), 'pas de seconde table');
    assert.deepEqual(vue(page).lignes, dernierEcran('(a+b)\n'));
  });
});

// ---- The transcript.

test('transcription : le premier ecran de la page est celui que le programme ecrit', async () => {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const programme = sortieDuProgramme('').replace(/\n$/, '');
  await surLaPage({retenus: ['evalbool-wasm.js']}, async (page) => {
    const avant = vue(page).lignes;
    assert.deepEqual(avant, programme.split('\n'));
    assert.ok(index.includes(`${BANNIERE}\n\n</pre>`) && index.includes(`>${INVITE} </label>`));
    const bloc = page.document.querySelector('#transcription pre');
    const texte = bloc.firstChild;
    const invite = page.$('invite').firstChild;
    taper(page, '(a');
    page.lacher('evalbool-wasm.js');
    await attendreLInvite(page, INVITE);
    await auRepos(page);
    assert.deepEqual(vue(page).lignes, [BANNIERE, '', `${INVITE} (a`]);
    const meme = page.document.querySelector('#transcription pre') === bloc &&
                 bloc.firstChild === texte && page.$('invite').firstChild === invite;
    assert.ok(meme, 'l\'ecran a ete refait');
    assert.deepEqual(page.annonces, []);
  });
});

test('transcription : des blocs de mille lignes, pleins sauf le dernier', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, DIX);
    await attendreLInvite(page, QUESTION);
    const blocs = [...page.document.querySelectorAll('#transcription pre')];
    assert.deepEqual(blocs.map((b) => b.firstChild.data.split('\n').length - 1), [1000, 35]);
    assert.deepEqual(blocs.map((b) => b.classList.contains('plein')), [true, false]);
    assert.deepEqual(vue(page).lignes, ecranAttendu(`${DIX}\n`).split('\n'));
    await auRepos(page);
    assert.equal(page.defilements.at(-1), 'ligne', 'le champ pas amene a la vue');
  });
});

// ---- The field: the console's keys, the lines recalled, the pastes.

test('champ : Haut, Entree, Haut rappelle encore la ligne rappelee', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, '(a+b');
    await attendreLInvite(page, QUESTION);
    ligne(page, 'o');
    await attendreLInvite(page, INVITE);
    assert.equal(touche(page, 'ArrowUp'), true);
    assert.equal(touche(page, 'ArrowUp'), true);
    assert.equal(page.$('saisie').value, '(a+b');
    entree(page);
    await attendreLInvite(page, QUESTION);
    touche(page, 'ArrowUp');
    assert.equal(page.$('saisie').value, '(a+b');
  });
});

// A line sent before the page's own script has run is recalled by Up like any other.
test('champ : Haut rappelle une ligne envoyee avant les scripts', async () => {
  await surLaPage({retenus: ['page.js']}, async (page) => {
    await attendreLeChamp(page);
    ligne(page, '(a+b');
    page.lacher('page.js');
    await attendreLInvite(page, QUESTION);
    touche(page, 'ArrowUp');
    assert.equal(page.$('saisie').value, '(a+b');
  });
});

// The lines sent are kept in the browser's storage: a page opened later (a reload, another day)
// recalls them, the last 500 of them.
test('champ : les lignes envoyees gardees d\'une visite a l\'autre', async () => {
  const anciennes = {'evalbool-historique': JSON.stringify(
      Array.from({length: 600}, (_, k) => `(a.${k})`))};
  const garde = await surLaPage({garde: anciennes}, async (premiere) => {
    await attendreLInvite(premiere, INVITE);
    ligne(premiere, '(a.b)');
    await attendreLInvite(premiere, QUESTION);
    return {'evalbool-historique': premiere.window.localStorage.getItem('evalbool-historique')};
  });
  const lignes = JSON.parse(garde['evalbool-historique']);
  assert.equal(lignes.length, 500);
  assert.deepEqual(lignes.slice(-2), ['(a.599)', '(a.b)']);
  await surLaPage({garde}, async (seconde) => {
    await attendreLInvite(seconde, INVITE);
    const rappels = [];
    for (let k = 0; k < 3; ++k) {
      touche(seconde, 'ArrowUp');
      rappels.push(seconde.$('saisie').value);
    }
    assert.deepEqual(rappels, ['(a.b)', '(a.599)', '(a.598)']);
  });
});

// Which keys the page takes: the console's, in the field, without other modifiers.
const TOUCHES = [
  ['Ctrl-U vide le champ', 'u', {ctrlKey: true}, true, ''],
  ['Haut rappelle', 'ArrowUp', {}, true, '(a.b)'],
  ['Ctrl-Maj-U est au navigateur', 'u', {ctrlKey: true, shiftKey: true}, false, 'x'],
  ['Alt-Haut est au navigateur', 'ArrowUp', {altKey: true}, false, 'x'],
  ['Cmd-U est au navigateur', 'u', {metaKey: true, ctrlKey: true}, false, 'x'],
  ['Ctrl-P est au navigateur', 'p', {ctrlKey: true}, false, 'x'],
  ['une composition en cours est au navigateur', 'd', {ctrlKey: true, isComposing: true}, false,
   'x'],
];

for (const [nom, key, modificateurs, prise, champ] of TOUCHES) {
  test(`champ : ${nom}`, async () => {
    await surLaPage({}, async (page) => {
      await attendreLInvite(page, INVITE);
      ligne(page, '(a.b)');
      await attendreLInvite(page, QUESTION);
      taper(page, 'x');
      assert.equal(touche(page, key, modificateurs), prise);
      assert.equal(page.$('saisie').value, champ);
    });
  });
}

// A paste, at the caret of what the field holds: each whole line sent, whatever its line end,
// and what follows the last line end left in the field with what followed the caret.
const COLLAGES = [
  {nom: 'fins de ligne LF', avant: '', texte: '(a.b)\no\n(a+b)\n', champ: '',
   entree: '(a.b)\no\n(a+b)\n'},
  {nom: 'fins de ligne CR LF', avant: '', texte: '(a.b)\r\no\r\n(a+b)\r\n', champ: '',
   entree: '(a.b)\no\n(a+b)\n'},
  {nom: 'fins de ligne CR seul', avant: '', texte: '(a.b)\ro\r(a+b)\r', champ: '',
   entree: '(a.b)\no\n(a+b)\n'},
  {nom: 'une derniere ligne sans sa fin reste dans le champ', avant: '', texte: '(a.b)\no\n((a+',
   champ: '((a+', entree: '(a.b)\no\n'},
  {nom: 'au milieu de ce que tient le champ', avant: '(a|)', texte: '.b)\no\n(a+',
   champ: '(a+)', entree: '(a.b)\no\n'},
];

for (const cas of COLLAGES) {
  test(`collage : ${cas.nom}`, async () => {
    await surLaPage({}, async (page) => {
      await attendreLInvite(page, INVITE);
      const curseur = cas.avant.indexOf('|');
      if (curseur >= 0) {
        taper(page, cas.avant.replace('|', ''));
        page.$('saisie').setSelectionRange(curseur, curseur);
      }
      coller(page, cas.texte);
      const attendu = dernierEcran(cas.entree);
      attendu[attendu.length - 1] += cas.champ;
      await attendreQue(page, (p) => vue(p).lignes.join('\n') === attendu.join('\n'),
                        `collage : ${JSON.stringify(cas.texte)}`);
    });
  });
}

// Thousands of lines: each reaches the program once, in order; the session saved is every line
// behind its prompt.
test('collage : 5 000 lignes, toutes lues dans l\'ordre', async () => {
  let enregistre = null;
  await surLaPage({changer: (window) => {
    window.Blob = class {
      constructor(morceaux) {
        this.texte = morceaux.join('');
      }
    };
    window.URL.createObjectURL = (blob) => {
      enregistre = blob.texte;
      return 'blob:evalbool';
    };
    window.URL.revokeObjectURL = () => {};
  }}, async (page) => {
    await attendreLInvite(page, INVITE);
    const lignes = [];
    for (let k = 0; k < 2500; ++k) lignes.push(k % 7 ? `((a+!b).c${k % 10})` : `(a+${k}`, 'o');
    lignes[lignes.length - 1] = 'n';
    coller(page, `${lignes.join('\n')}\n`);
    await attendreLInvite(page, '[');
    cliquer(page, 'enregistrer');
    await attendreQue(page, () => enregistre !== null, 'rien d\'enregistre');
    assert.equal(enregistre, `${ecranAttendu(`${lignes.join('\n')}\n`)}\n${FIN}`);
  });
});

// A paste that the program takes long to work through, every line there at once, lets the
// page draw frames meanwhile.
test('collage : des images pendant un long travail', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    const avant = page.horloge.images();
    coller(page, `${`${SEIZE}\no\n`.repeat(59)}${SEIZE}\nn\n`);
    await attendreQue(page, (p) => p.window.evalboolStatut !== undefined, 'pas de fin');
    const images = page.horloge.images() - avant;
    assert.ok(images >= 3, `${images} images pendant le collage`);
  });
});

// ---- The controls and the address.

// The table copied by the clipboard's interface, or where it is missing (plain http) by the old
// way, whose answer decides what is said.
const COPIES = [
  {nom: 'par le presse-papiers', presse: true, ancienne: null, etat: 'Table de verite de 2 ' +
   'variables copiee'},
  {nom: 'par l\'ancienne facon, faite', presse: false, ancienne: true,
   etat: 'Table de verite de 2 variables copiee'},
  {nom: 'par l\'ancienne facon, refusee', presse: false, ancienne: false,
   etat: 'Le navigateur a refuse la copie'},
];

for (const cas of COPIES) {
  test(`copie : ${cas.nom}`, async () => {
    const copies = [];
    await surLaPage({changer: (window) => {
      if (cas.presse) {
        Object.defineProperty(window.navigator, 'clipboard', {value: {
          writeText: async (texte) => void copies.push(texte)}});
      }
      window.document.execCommand = (commande) => {
        copies.push(`${commande} : ${window.document.querySelector('textarea').value}`);
        return cas.ancienne;
      };
    }}, async (page) => {
      await attendreLInvite(page, INVITE);
      ligne(page, '(a.b)');
      await attendreQue(page, (p) => vue(p).etat === ETAT_ET_QUESTION, 'la table pas dite');
      cliquer(page, 'copier');
      await attendreQue(page, (p) => vue(p).etat !== ETAT_ET_QUESTION, 'rien de dit');
      assert.equal(vue(page).etat, cas.etat);
      const table = `${TABLE_ET.join('\n')}\n`;
      assert.deepEqual(copies, [cas.presse ? table : `copy : ${table}`]);
    });
  });
}

// After a table the address names it, in the place of the page's: opened, it shows the same
// table.
const ADRESSES = [
  ['(a.b)', '#(a.b)'],
  ['((a+b).!c)', '#((a%2Bb).!c)'],
  ['(A.[)', '#(A.%5B)'],
];

for (const [expression, lien] of ADRESSES) {
  test(`adresse : ${expression}`, async () => {
    const ecran = await surLaPage({}, async (page) => {
      await attendreLInvite(page, INVITE);
      const historique = page.window.history.length;
      ligne(page, `  ${expression} `);
      await attendreLInvite(page, QUESTION);
      assert.equal(page.window.location.hash, lien);
      assert.equal(page.window.history.length, historique);
      return vue(page).lignes.map((l) => l.trimEnd());
    });
    await surLaPage({lien}, async (ouverte) => {
      await attendreLInvite(ouverte, QUESTION);
      const table = (lignes) => lignes.slice(lignes.indexOf('Table de verite :'));
      const lignes = vue(ouverte).lignes;
      assert.deepEqual(table(lignes.map((l) => l.trimEnd())), table(ecran));
      assert.deepEqual(lignes, dernierEcran(`${expression}\n`), 'l\'echo du lien');
    });
  });
}

// Enter while the page is still arriving, before the field's script: the form is not submitted
// (which would reload the page without the line), and the line is read first. The script put
// behind the field stands for the user there, typing (a.b) and Enter.
test('saisie : Entree avant le script du champ garde la ligne', async () => {
  const utilisateur = '<script>window.soumis = [];' +
      'document.addEventListener(\'submit\', (e) => window.soumis.push(e.defaultPrevented));' +
      'document.getElementById(\'saisie\').value = \'(a.b)\';' +
      'document.getElementById(\'ligne\').requestSubmit();' +
      'window.attente = document.getElementById(\'saisie\').placeholder;</script>';
  const derriereLeChamp = (dossier) => {
    const index = path.join(dossier, 'index.html');
    const texte = fs.readFileSync(index, 'utf8');
    assert.ok(texte.includes('</form>'));
    fs.writeFileSync(index, texte.replace('</form>', `</form>${utilisateur}`));
  };
  await surUnSiteModifie(derriereLeChamp, (dossier) => surLaPage({dossier}, async (page) => {
    assert.deepEqual([...page.window.soumis], [true]);
    assert.equal(page.window.attente, '1 ligne en attente');
    await attendreLInvite(page, QUESTION);
    assert.deepEqual(vue(page).lignes, ECRAN_ET);
  }));
});

// Ctrl-D on a line typed hands it over without its line end, as a terminal does, and does not
// end the input: the program reads on, and Enter ends the line.
test('saisie : Ctrl-D sur une ligne tapee l\'envoie sans finir l\'entree', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    taper(page, '(a.b)');
    touche(page, 'd', {ctrlKey: true});
    await auRepos(page);
    assert.deepEqual([vue(page).lignes.at(-1), page.window.evalboolStatut],
                     [`${INVITE} (a.b)`, undefined]);
    entree(page);
    await attendreLInvite(page, QUESTION);
    assert.deepEqual(vue(page).lignes, ECRAN_ET);
  });
});

// A line sent just before the page goes away (a reload right after Enter) is kept all the
// same: the next visit recalls it.
test('saisie : la ligne envoyee juste avant un rechargement est gardee', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, '(a.b)');
    page.window.dispatchEvent(new page.window.Event('pagehide'));
    assert.equal(page.window.localStorage.getItem('evalbool-historique'), '["(a.b)"]');
    await attendreLInvite(page, QUESTION);
  });
});

// A link of several lines gives them as if typed: each behind the prompt or the question that
// reads it.
test('adresse : un lien de plusieurs lignes, chacune derriere son invite', async () => {
  await surLaPage({lien: '#(a.b)%0Ao%0A(a+b)'}, async (page) => {
    await attendreQue(page, (p) => vue(p).lignes.includes(`${INVITE} (a+b)`), 'pas de (a+b)');
    await attendreLInvite(page, QUESTION);
    assert.deepEqual(vue(page).lignes, dernierEcran('(a.b)\no\n(a+b)\n'));
  });
});

// An echo shows the control characters typed, and the screen stays as it was.
test('saisie : une sequence d\'effacement tapee se montre sans effacer', async () => {
  await surLaPage({}, async (page) => {
    await attendreLInvite(page, INVITE);
    ligne(page, '(a\x1b[H\x1b[2J.b)');
    await attendreLInvite(page, QUESTION);
    const lignes = vue(page).lignes;
    assert.deepEqual(lignes.slice(0, 3), [BANNIERE, '', `${INVITE} (a^[[H^[[2J.b)`]);
    assert.ok(lignes.includes('Expression incorrecte'), lignes.join('\n'));
  });
});

// A browser that compiles no module of the program's size on its main thread (older Chromium
// refused more than 4 KB so) has it compiled asynchronously: the page works the same.
test('demarrage : sans compilation sur place', async () => {
  const changer = (window) => {
    window.WebAssembly.Module = function () {
      throw new RangeError('trop grand pour le fil principal');
    };
  };
  await surLaPage({lien: '#(a.b)', changer}, async (page) => {
    await attendreLInvite(page, QUESTION);
    assert.deepEqual(vue(page).lignes, ECRAN_ET);
  });
});

// ---- A page that cannot start its program says it once, where the prompt was, and hides
// what can do nothing.

const DEMARRAGES = [
  ['sans le script du programme', {retenus: [], manque: 'evalbool.js'},
   'Le fichier evalbool.js n\'a pas pu etre telecharge : recharger la page'],
  ['sans page.js', {retenus: [], manque: 'page.js'},
   'Le fichier page.js n\'a pas pu etre telecharge : recharger la page'],
  ['sans WebAssembly', {changer: (window) => delete window.WebAssembly},
   'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas demarrer'],
  // As WebKit does under a policy that refuses WebAssembly: the module compiles, its instance
  // is refused.
  ['l\'instance refusee', {changer: (window) => {
    window.WebAssembly.instantiate = () => Promise.reject(new Error('refusee'));
  }}, 'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas demarrer'],
  ['evalbool.js coupe', {retenus: [], coupe: 'evalbool.js'},
   'Le fichier evalbool.js n\'a pas pu etre telecharge : recharger la page'],
  ['page.js coupe', {retenus: [], coupe: 'page.js'},
   'Le fichier page.js n\'a pas pu etre telecharge : recharger la page'],
  ['evalbool-wasm.js coupe', {retenus: [], coupe: 'evalbool-wasm.js'},
   'Le fichier evalbool-wasm.js n\'a pas pu etre telecharge : recharger la page'],
  ['evalbool-wasm.js abime', {retenus: [], abime: 'evalbool-wasm.js'},
   'Le fichier evalbool-wasm.js n\'a pas pu etre telecharge : recharger la page'],
];

// The site's files as they arrive: one missing, one cut in its middle, or the WebAssembly's
// text with one byte changed for another that is as valid.
function alterer(dossier, {manque, coupe, abime}) {
  if (manque) fs.rmSync(path.join(dossier, manque));
  if (coupe) {
    const octets = fs.readFileSync(path.join(dossier, coupe));
    fs.writeFileSync(path.join(dossier, coupe), octets.subarray(0, octets.length >> 1));
  }
  if (abime) {
    const fichier = path.join(dossier, abime);
    const texte = fs.readFileSync(fichier, 'latin1');
    const milieu = texte.indexOf('AAAA', texte.length >> 1);
    fs.writeFileSync(fichier, `${texte.slice(0, milieu)}BAAA${texte.slice(milieu + 4)}`, 'latin1');
  }
}

for (const [nom, options, message] of DEMARRAGES) {
  test(`demarrage : ${nom}`, async () => {
    await surUnSiteModifie((dossier) => alterer(dossier, options), (dossier) => surLaPage(
        {...options, dossier, fautive: true}, async (page) => {
          await attendreQue(page, (p) => vue(p).etat === message, `etat : ${vue(page).etat}`);
          const montre = [...page.document.querySelectorAll('body *')]
              .filter((e) => !e.closest('[hidden], noscript, script, style'))
              .map((e) => [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.data)
                  .join(''))
              .join('\n');
          assert.equal(montre.split(message).length, 2, 'le message pas dit une fois');
          for (const id of ['ligne', 'commandes']) assert.equal(page.$(id).hidden, true, id);
        }));
  });
}
