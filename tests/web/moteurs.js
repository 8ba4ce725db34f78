// node moteurs.js MOTEUR SITE: what people do in the page, in one of the three engines that
// students have: chromium (Chromebooks, Android), firefox (many school machines) and webkit
// (every browser of an iPad or iPhone). One list of cases, each reading what the person sees:
// the page's text, its accessibility, its printout. Each engine is driven by a small adapter over
// its own driver (pilotes.js; WebKit under xvfb-run), and every step is real input: keys,
// clicks, drags and touches as the driver sends them, text put in without keys as dictation
// does. A case that needs what an engine's driver cannot do (a touch screen that scrolls, a
// printout, DevTools) says so and is left, in that engine only. Any error of the page fails
// the case. EVALBOOL_CAS, a regular expression, runs only the cases whose names it matches.
// Skipped (status 77) when a browser, a driver or a tool is missing, naming its package.
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const pilotes = require('./pilotes.js');

const {commande, NonDisponible} = pilotes;
const [moteur, site] = process.argv.slice(2);

if (!['chromium', 'firefox', 'webkit'].includes(moteur) || !site) {
  console.log('usage : node moteurs.js chromium|firefox|webkit SITE');
  process.exit(2);
}

commande('python3', 'python3');

const BANNIERE = "*** Evaluation d'expressions booleennes ***";
const INVITE = "Entrer l'expression a evaluer :";
const QUESTION = 'Nouvelle expression (o/n) ?';
const FIN = '[Programme termine, code de sortie 0 : Entree ou une lettre pour recommencer]';
const SEIZE = fs.readFileSync(path.join(__dirname, '..', 'bout_en_bout', 'seize_variables.entree'),
                              'utf8').split('\n')[0];
const DIX = '((((a.b).(c.d)).((e.f).(g.h))).(i.j))';  // 10 variables, 1,024 rows
const TABLE = [' --------', '| a b    |', '|        |', '| 0 0  0 |', '| 0 1  0 |', '| 1 0  0 |',
               '| 1 1  1 |', ' --------'];
// The screen after (a.b) and Enter, line by line.
const ECRAN_ET = [BANNIERE, '', `${INVITE} (a.b)`, '', '', 'Table de verite :', ...TABLE, '',
                  QUESTION];
const REFUS = 'Le navigateur refuse WebAssembly, dont le programme a besoin : il ne peut pas ' +
              'demarrer';

// ---- What the cases see, the same in every engine.

function verifier(condition, quoi) {
  if (!condition) throw new Error(quoi);
}

const vue = (o) => o.evaluer(pilotes.consoleDeLaPage);
const ecran = async (o) => (await vue(o)).lignes;

// Polls the page until condition(argument) is true there, 30 s at most by default.
async function attendreQue(o, condition, argument, quoi, delai = 30000) {
  for (const debut = Date.now(); Date.now() - debut < delai;) {
    if (await o.evaluer(condition, argument).catch(() => false)) return;
    await new Promise((attente) => setTimeout(attente, 50));
  }
  const lignes = await ecran(o).catch(() => []);
  throw new Error(`${quoi}\n--- ecran ---\n${lignes.slice(-25).join('\n')}`);
}

// The program waits at the prompt or the question that begins texte, what is typed so far in
// the field.
function attendreLInvite(o, texte, delai) {
  return attendreQue(o, (texte) => document.getElementById('invite').textContent
                         .startsWith(texte), texte, `l'invite n'est pas devenue "${texte}"`,
                     delai);
}

// The status line shows texte (the non-breaking space that makes the same message again a
// change shows nothing).
function attendreLEtat(o, texte, delai) {
  return attendreQue(o, (texte) => document.getElementById('etat').textContent
                         .replace(/\u00a0/g, ' ').trim() === texte, texte,
                     `l'etat n'est pas devenu "${texte}"`, delai);
}

async function verifierLEcran(o, attendu, quoi = 'l\'ecran') {
  const lignes = await ecran(o);
  verifier(lignes.join('\n') === attendu.join('\n'),
           `${quoi} :\n${lignes.join('\n')}\nau lieu de :\n${attendu.join('\n')}`);
}

// What the program itself writes for this input, from the same site, under node.
const sortieDuProgramme = (entree) => pilotes.sortieDuProgramme(site, entree);

// The text of a session that typed the lines of entree, as the screen shows it and the page
// saves it: the program's text with each line typed behind the prompt or the question that
// read it.
function texteAttendu(entree) {
  const lues = entree.split('\n').slice(0, -1);
  let k = 0;
  return sortieDuProgramme(entree).replace(
      /evaluer : |\(o\/n\) \? /g, (invite) => (k < lues.length ? `${invite}${lues[k++]}\n` :
                                                                invite));
}

// Its lines, a line at each prompt and question.
const ecranAttendu = (entree) => texteAttendu(entree).split('\n').map((ligne) => ligne.trimEnd());

// The screen after the last clearing of a session that typed entree.
function dernierEcran(entree) {
  const lignes = ecranAttendu(entree);
  return lignes.slice(lignes.lastIndexOf(BANNIERE));
}

// (a.b) entered as soon as the page at the address shows its field, shown waiting.
async function entrerEnAvance(o, adresse) {
  await o.aller(adresse);
  await o.evaluer(() => document.getElementById('saisie').focus());
  await o.taper('(a.b)');
  await o.touche('Enter');
  await attendreQue(o, () => [...document.querySelectorAll('#en-attente li')]
                        .map((li) => li.textContent).join('|') === '(a.b)', null,
                    'la ligne tapee pas montree en attente');
}

// In the page: where the field is, as a text that compares.
function boiteDuChamp() {
  const {x, y, width, height} = document.getElementById('saisie').getBoundingClientRect();
  return JSON.stringify({x, y, width, height});
}

// Set in the page before anything else: the lines and the field at the first frame that shows
// the field, in window.evalboolPremiereImage, with the sessions whose program then ran.
function noterLaPremiereImage() {
  const regarder = () => {
    const champ = document.getElementById('saisie');
    if (!champ) return requestAnimationFrame(regarder);
    const {x, y, width, height} = champ.getBoundingClientRect();
    window.evalboolPremiereImage = {
      lignes: (document.getElementById('transcription').textContent +
               document.getElementById('invite').textContent).split('\n').map((l) => l.trimEnd()),
      boite: JSON.stringify({x, y, width, height}), focus: document.activeElement === champ,
      sessions: window.evalboolSessions ?? 0,
    };
  };
  requestAnimationFrame(regarder);
}

async function nouvelle(o, url) {
  await o.aller(url);
  await attendreLInvite(o, INVITE);
  await o.evaluer(() => document.getElementById('saisie').focus());
}

async function tableEt(o) {
  await o.taper('(a.b)');
  await o.touche('Enter');
  await attendreLInvite(o, QUESTION);
  await verifierLEcran(o, ECRAN_ET);
  await attendreLEtat(o, `Table de verite de 2 variables : 4 lignes. ${QUESTION}`);
}

// In the page: the middle of the first or the last character of line k (from 1) of the
// transcript, at its outer edge, in the viewport's pixels.
function bordDeLaLigne([k, fin]) {
  let reste = k - 1;
  for (const bloc of document.querySelectorAll('#transcription .bloc')) {
    const texte = bloc.firstChild.data;
    let debut = 0;
    for (let saut; reste > 0 && (saut = texte.indexOf('\n', debut)) >= 0; --reste) {
      debut = saut + 1;
    }
    if (reste > 0 || debut >= texte.length) continue;
    const bout = texte.indexOf('\n', debut);
    const range = document.createRange();
    range.setStart(bloc.firstChild, fin ? bout - 1 : debut);
    range.setEnd(bloc.firstChild, fin ? bout : debut + 1);
    const boite = range.getBoundingClientRect();
    return {x: fin ? boite.right - 1 : boite.left + 1, y: boite.top + boite.height / 2};
  }
  return null;
}

// Drags the mouse from the start of line de to the end of line a, as a person selects.
async function selectionner(o, de, a) {
  const debut = await o.evaluer(bordDeLaLigne, [de, false]);
  const fin = await o.evaluer(bordDeLaLigne, [a, true]);
  await o.glisser(debut, fin);
}

// A text box of the test's own where the clipboard is pasted by Ctrl+V, as a person checks a
// copy; gives what it got. The focus goes back to the field afterwards.
async function coller(o) {
  await o.evaluer(() => {
    const zone = document.createElement('textarea');
    zone.id = 'essai-colle';
    document.body.appendChild(zone);
    zone.focus();
  });
  await o.touche('Control+v');
  await attendreQue(o, () => document.getElementById('essai-colle').value !== '', null,
                    'rien de colle');
  return o.evaluer(() => {
    const zone = document.getElementById('essai-colle');
    const texte = zone.value;
    zone.remove();
    document.getElementById('saisie').focus();
    return texte;
  });
}

// Expressions of every kind that the program takes or refuses, each read by its prompt alone.
const DIALOGUE = ['(a.b)', '(a+', '((a+!b).c)', '!a', '(A.[)', '0', '(0+1)', 'é', '((a.b)',
                  `(${'a.'.repeat(40)}b)`, '((((a.b).(c.d)).((e.f).(g.h))).(i.j))', '(a+!a)'];

// The session saved by its button, as the download's file holds it once the browser has
// written it whole: no partial file of a download beside it (Chromium's .crdownload, Firefox's
// .part), and its size the same twice.
async function sessionEnregistree(o, telechargements) {
  await o.enregistrer('#enregistrer');
  const fichier = path.join(telechargements, 'evalbool-session.txt');
  const taille = () => (fs.existsSync(fichier) ? fs.statSync(fichier).size : -1);
  const enCours = () => fs.readdirSync(telechargements).some((nom) => /\.(crdownload|part)$/
      .test(nom));
  let vue = -1;
  for (const debut = Date.now(); Date.now() - debut < 30000; vue = taille()) {
    if (vue > 0 && vue === taille() && !enCours()) break;
    await new Promise((attente) => setTimeout(attente, 100));
  }
  verifier(fs.existsSync(fichier), 'pas de fichier enregistre');
  const texte = fs.readFileSync(fichier, 'utf8');
  fs.rmSync(fichier);
  return texte;
}

// The text of the file that Enregistrer la session makes, taken from the page as it makes it,
// without the download: with five downloads in one case, WebKit's MiniBrowser took no keys in
// a later case.
async function texteEnregistre(o) {
  await o.evaluer(() => {
    window.essaiEnregistre = null;
    const creer = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      URL.createObjectURL = creer;
      blob.text().then((texte) => {
        window.essaiEnregistre = texte;
      });
      return creer.call(URL, new Blob([]));
    };
    const cliquer = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      HTMLAnchorElement.prototype.click = cliquer;
    };
  });
  await o.cliquer('#enregistrer');
  await attendreQue(o, () => window.essaiEnregistre !== null, null, 'rien d\'enregistre');
  return o.evaluer(() => window.essaiEnregistre);
}

// Texts pasted one after another in the field, each at the end of what it holds.
async function collerTout(o, textes) {
  for (const texte of textes) {
    await copierUnTexte(o, texte);
    await o.touche('End');
    await o.touche('Control+v');
  }
}

// The same text box, to put text on the clipboard by Ctrl+A and Ctrl+C; the copy gives the text
// as it is, CR LF line ends too, which a text box's value turns into LF.
async function copierUnTexte(o, texte) {
  await o.evaluer((texte) => {
    const zone = document.createElement('textarea');
    zone.id = 'essai-copie';
    zone.value = texte;
    document.body.appendChild(zone);
    zone.addEventListener('copy', (evenement) => {
      evenement.clipboardData.setData('text/plain', texte);
      evenement.preventDefault();
    }, {once: true});
    zone.focus();
  }, texte);
  await o.touche('Control+a');
  await o.touche('Control+c');
  await o.evaluer(() => {
    document.getElementById('essai-copie').remove();
    document.getElementById('saisie').focus();
  });
}

const sansDefilementLateral = (o) => o.evaluer(
    () => document.documentElement.scrollWidth <= document.documentElement.clientWidth);

// axe-core's checks of WCAG 2.1 AA, on the page as it is.
async function axe(o, etat) {
  pilotes.paquetNpm('axe-core');
  await o.evaluer(fs.readFileSync(require.resolve('axe-core'), 'utf8'));
  const fautes = await o.evaluer(() => window.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']},
  }).then((r) => r.violations.map((v) => `${v.id} : ${v.nodes.map((n) => n.target).join()}`)));
  verifier(fautes.length === 0, `axe, ${etat} :\n${fautes.join('\n')}`);
}

// A page that cannot start its program shows its line once, where the prompt was, and neither
// the field nor the controls, which could do nothing.
async function verifierUneFois(o, message, quoi) {
  const vu = await o.evaluer(() => ({
    texte: document.querySelector('main').innerText,
    caches: ['ligne', 'commandes'].every((id) => {
      const boite = document.getElementById(id).getBoundingClientRect();
      return boite.width === 0 && boite.height === 0;
    }),
  }));
  verifier(vu.texte.split(message).length === 2 && vu.caches,
           `${quoi} : la page montre\n${vu.texte}`);
}

// The site, served by this process, its page in two parts as a stalling network delivers it:
// up to the field's form, then, once lacher() is called, the rest. {url, lacher, fermer}.
async function servirEnDeuxFois() {
  let lacher;
  const lache = new Promise((resolu) => { lacher = resolu; });
  const serveur = await pilotes.servirDIci(site, async (reponse, fichier) => {
    const octets = pilotes.commencerLaReponse(reponse, site, fichier,
                                              {'Cache-Control': 'no-store'});
    if (octets === null) return;
    if (path.basename(fichier) !== 'index.html') return reponse.end(octets);
    const coupe = octets.indexOf('</form>') + '</form>'.length;
    reponse.write(octets.subarray(0, coupe));
    await lache;
    reponse.end(octets.subarray(coupe));
  });
  return {url: serveur.url, lacher, fermer: () => {
    lacher();
    serveur.fermer();
  }};
}

// The page at its address with fragment, served in two parts: pendant(url) checks what it is
// while the rest is held back; once the rest has come, it gives the table of (a.b).
async function pendantQueLaPageArrive(o, fragment, pendant) {
  const serveur = await servirEnDeuxFois();
  try {
    await o.partir(`${serveur.url}${fragment}`);
    await pendant(serveur.url);
    serveur.lacher();
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, ECRAN_ET);
  } finally {
    serveur.fermer();
  }
}

// A site of the run's own, made from the page's with a change: its folder.
function siteModifie(racine, nom, changer) {
  const dossier = path.join(racine, nom);
  fs.mkdirSync(dossier);
  for (const fichier of fs.readdirSync(site)) {
    fs.copyFileSync(path.join(site, fichier), path.join(dossier, fichier));
  }
  changer(dossier);
  return dossier;
}

// The text of a printout, as pdftotext reads it (poppler-utils).
function texteDuPdf(octets, dossier) {
  commande('pdftotext', 'poppler-utils');
  const fichier = path.join(dossier, 'page.pdf');
  fs.writeFileSync(fichier, octets);
  return execFileSync('pdftotext', ['-layout', fichier, '-'], {encoding: 'utf8'});
}

// ---- The cases: [name, what it does]. Each gets a tab o of the default options (or opens
// others through b, the engine), the site's address and the run's folder.

const CAS = [
  ['une session : table, ecran efface, refus, ligne corrigee, fin', async (o, url) => {
    await nouvelle(o, url);
    verifier(await o.evaluer(() => document.activeElement.id) === 'saisie',
             'le focus n\'est pas dans le champ');
    await o.taper('(a.b');
    await attendreQue(o, () => document.getElementById('saisie').value === '(a.b', null,
                      'le champ ne montre pas ce qui est tape');
    verifier((await ecran(o)).at(-1) === `${INVITE} (a.b`, 'la ligne tapee pas sur l\'invite');
    await o.taper(')');
    await o.touche('Enter');
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, ecranAttendu('(a.b)\n'));
    await o.taper('o');
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    await verifierLEcran(o, [BANNIERE, '', INVITE], 'l\'ecran efface');
    await o.taper('(a+b');
    await o.touche('Enter');
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, [BANNIERE, '', `${INVITE} (a+b`, '', 'Expression incorrecte',
                             QUESTION]);
    await o.taper('o');
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    await o.taper('zzz');
    await o.touche('Control+u');
    await o.taper('(a.c');
    await o.touche('Backspace');
    await o.taper('b)');
    await o.touche('Enter');
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, ECRAN_ET);
    await o.taper('n');
    await o.touche('Enter');
    await attendreLInvite(o, FIN);
    verifier(await o.evaluer(() => window.evalboolStatut) === 0, 'statut de sortie');
  }],
  ['Ctrl-D, et l\'ecran de fin qu\'une lettre ou Entree recommence', async (o, url) => {
    await nouvelle(o, url);
    await o.touche('Control+d');
    await attendreLInvite(o, FIN);
    await verifierLEcran(o, [BANNIERE, '', INVITE, '', FIN]);
    await o.taper('x');  // starts a session, and is the first of its line
    await attendreLInvite(o, INVITE);
    verifier((await ecran(o)).at(-1) === `${INVITE} x`, 'la lettre pas en tete de la ligne');
    await o.touche('Backspace');
    await o.touche('Control+d');
    await attendreLInvite(o, FIN);
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    // Behind a text, the first Ctrl-D hands it over, the second ends the input.
    await o.taper('(a.b)');
    await o.touche('Control+d');
    // The echo comes when the program reads the line, after the field has emptied.
    await attendreQue(o, (attendu) => {
      const lignes = (document.getElementById('transcription').textContent +
                      document.getElementById('invite').textContent +
                      document.getElementById('saisie').value).split('\n');
      return lignes.map((l) => l.trimEnd()).join('\n') === attendu;
    }, [BANNIERE, '', `${INVITE} (a.b)`].join('\n'), 'Ctrl-D n\'a pas donne la ligne');
    await o.touche('Control+d');
    await attendreLInvite(o, FIN);
    const lignes = await ecran(o);
    verifier(lignes[4] === 'Table de verite :' && lignes.at(-2) === QUESTION,
             `apres deux Ctrl-D :\n${lignes.join('\n')}`);
  }],
  ['Haut et Bas rappellent les lignes envoyees', async (o, url) => {
    await nouvelle(o, url);
    await tableEt(o);
    await o.taper('o');
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    await o.taper('(a');
    const montres = [];
    for (const touche of ['ArrowUp', 'ArrowUp', 'ArrowDown', 'ArrowDown', 'ArrowUp']) {
      await o.touche(touche);
      montres.push((await vue(o)).champ);
    }
    verifier(montres.join('|') === 'o|(a.b)|o|(a|o', `rappels : ${montres.join('|')}`);
    await o.touche('ArrowUp');
    await o.touche('Enter');
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, ECRAN_ET);
    // The address names the table, which a reload shows again; the lines sent are kept from
    // one visit to the next, as a shell keeps them.
    await o.recharger();
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, ECRAN_ET, 'l\'ecran recharge');
    await o.evaluer(() => document.getElementById('saisie').focus());
    await o.touche('ArrowUp');
    await o.touche('ArrowUp');
    const rappel = (await vue(o)).champ;
    verifier(rappel === 'o', `apres un rechargement, Haut Haut donne "${rappel}"`);
  }],
  ['des liens : l\'expression tapee, deux liens de suite, les octets', async (o, url) => {
    await o.aller('about:blank');
    await o.aller(`${url}#${encodeURIComponent('((a+b).!c)')}`);
    await attendreLInvite(o, QUESTION);
    await verifierLEcran(o, ecranAttendu('((a+b).!c)\n'));
    const avant = await o.evaluer(() => window.evalboolSessions);
    await o.evaluer(() => {
      location.hash = '#(a+b)';
      location.hash = '#(a.b)';
    });
    await attendreQue(o, () => document.getElementById('transcription').textContent
                          .includes('(a.b)'), null, 'le second lien pas tape');
    await attendreLInvite(o, QUESTION);
    await new Promise((attente) => setTimeout(attente, 300));
    await verifierLEcran(o, ECRAN_ET);
    const apres = await o.evaluer(() => window.evalboolSessions);
    verifier(apres === avant + 1, `${apres - avant} sessions pour deux liens de suite`);
    // A '%' that starts no escape stands as it is; an escape is its byte, a zero byte or a
    // Delete's included, as the native program reads it: each of these is refused there too.
    // The echo shows a control character as a terminal does, a caret and a letter.
    for (const [lien, echo, octets] of [['(a.%)', '(a.%)', '(a.%)'],
                                        ['(a.%00b)', '(a.^@b)', '(a.\0b)'],
                                        ['(a.c%7F)', '(a.c^?)', '(a.c\x7f)']]) {
      await o.aller('about:blank');
      await o.aller(`${url}#${lien}`);
      await attendreLInvite(o, QUESTION);
      await verifierLEcran(o, [BANNIERE, '', `${INVITE} ${echo}`, '', 'Expression incorrecte',
                               QUESTION]);
      verifier(sortieDuProgramme(`${octets}\n`).includes('Expression incorrecte'), lien);
    }
  }],
  ['la ligne d\'etat dit l\'ecran', async (o, url) => {
    await nouvelle(o, url);
    await tableEt(o);
    await attendreLEtat(o, `Table de verite de 2 variables : 4 lignes. ${QUESTION}`);
    await o.taper('o');
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    await attendreLEtat(o, 'Entrer l\'expression a evaluer');
    await o.cliquer('#copier');
    await attendreLEtat(o, 'Aucune table a l\'ecran a copier');
    await o.evaluer(() => document.getElementById('saisie').focus());
    await o.taper('(a+b');
    await o.touche('Enter');
    await attendreLEtat(o, `Expression incorrecte. ${QUESTION}`);
    await o.taper('n');
    await o.touche('Enter');
    await attendreLInvite(o, FIN);
    await attendreLEtat(o, `Expression incorrecte. ${FIN.slice(1, -1)}`);
    await tableEt(o);  // its first key starts the session
    // Its address names the table on the screen, with no new entry in the history.
    verifier(await o.evaluer(() => location.hash) === '#(a.b)', 'l\'adresse ne nomme pas la table');
  }],
  ['la plus grande table, corrigee aux fleches, gardee entiere et trouvee', async (o, url) => {
    await nouvelle(o, url);
    // Typed with one character wrong, then mended with the arrows, Home, End and Delete.
    const faute = 20;
    await o.taper(`${SEIZE.slice(0, faute)}x${SEIZE.slice(faute + 1)}`);
    await o.touche('Home');
    for (let k = 0; k <= faute; ++k) await o.touche('ArrowRight');
    await o.touche('Backspace');
    await o.taper(SEIZE[faute]);
    await o.touche('End');
    await o.touche('ArrowLeft');
    await o.touche('Delete');
    await o.taper(SEIZE.at(-1));
    const champ = await o.evaluer(() => document.getElementById('saisie').value);
    verifier(champ === SEIZE, `le champ corrige : ${champ}`);
    await o.touche('Enter');
    await attendreLEtat(o, `Table de verite de 16 variables : 65536 lignes. ${QUESTION}`, 60000);
    await attendreLInvite(o, QUESTION);
    const lignes = await ecran(o);
    const attendu = ecranAttendu(`${SEIZE}\n`);
    const ecart = attendu.findIndex((ligne, k) => lignes[k] !== ligne);
    verifier(ecart < 0 && lignes.length === attendu.length,
             `${lignes.length} lignes gardees sur ${attendu.length}, ligne ${ecart} : ` +
             `"${lignes[ecart]}" au lieu de "${attendu[ecart]}"`);
    verifier(await o.evaluer(() => {
      const boite = document.getElementById('ligne').getBoundingClientRect();
      return boite.top >= 0 && boite.bottom <= window.innerHeight;
    }), 'la question pas a l\'ecran apres la table');
    // A row of the middle, found as the browser's find finds it, outside the field.
    const rangee = `|${' 1 0 1 1 0 0 1 1 0 1 0 1 0 1 0 1'}  0 |`;
    const trouvee = await o.evaluer((rangee) => {
      document.activeElement.blur();
      getSelection().removeAllRanges();
      // Firefox's selection gives its text by its range only.
      return window.find(rangee) && getSelection().getRangeAt(0).toString() === rangee;
    }, rangee);
    verifier(trouvee, `la rangee "${rangee}" pas trouvee`);
  }],
  ['copier par une selection et par le bouton, et l\'ecran de fin', async (o, url) => {
    await nouvelle(o, url);
    await tableEt(o);
    await selectionner(o, 7, 14);
    await o.touche('Control+c');
    const selection = await coller(o);
    verifier(selection.trimEnd() === TABLE.join('\n'), `selection collee :\n${selection}`);
    await o.cliquer('#copier');
    await attendreLEtat(o, 'Table de verite de 2 variables copiee');
    const table = await coller(o);
    verifier(table === `${TABLE.join('\n')}\n`, `table collee :\n${table}`);
    // On the end screen, neither copying nor modifiers, selecting or control keys start a new
    // session.
    await o.taper('n');
    await o.touche('Enter');
    await attendreLInvite(o, FIN);
    const sessions = await o.evaluer(() => window.evalboolSessions);
    for (const touche of ['Control+c', 'Control+a', 'Shift+ArrowLeft', 'Shift', 'Control',
                          'Escape', 'Control+d']) {
      await o.touche(touche);
    }
    await new Promise((attente) => setTimeout(attente, 300));
    verifier(await o.evaluer(() => window.evalboolSessions) === sessions &&
             (await vue(o)).invite === FIN, 'l\'ecran de fin a recommence');
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
  }],
  ['les commandes donnent le texte du programme', async (o, url, {telechargements}) => {
    await nouvelle(o, url);
    await o.taper('(a+!b)');
    await o.touche('Enter');
    await attendreLInvite(o, QUESTION);
    await o.taper('o');
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    await tableEt(o);
    await o.cliquer('#copier');
    await attendreLEtat(o, 'Table de verite de 2 variables copiee');
    verifier(await coller(o) === `${TABLE.join('\n')}\n`, 'la table copiee');
    const texte = await sessionEnregistree(o, telechargements);
    verifier(texte === texteAttendu('(a+!b)\no\n(a.b)\n'), `session enregistree :\n${texte}`);
  }],
  // The page against the program itself, on the same lines: the session it saves, byte for byte,
  // is the program's text with each line behind the prompt that read it, whether the lines
  // were typed, pasted whole, with CR LF ends, in pieces cut anywhere (inside a line, just
  // before or after its end), or 10,000 of them at once.
  ['la page et le programme, octet pour octet, de toutes les facons d\'entrer',
    async (o, url) => {
      const entrees = [];
      for (const [k, expression] of DIALOGUE.entries()) {
        entrees.push(expression, k === DIALOGUE.length - 1 ? 'n' : 'o');
      }
      const dialogue = `${entrees.join('\n')}\n`;
      const dixMille = `${'((a+!b).c)\no\n'.repeat(4999)}(a.b)\nn\n`;
      // Pieces of 7 characters: cut inside lines, just before and just after their ends.
      const morceaux = dialogue.match(/[^]{1,7}/g);
      const tapees = [...entrees.slice(0, 4), ...entrees.slice(-2)];
      const facons = [
        ['tapees', async () => {
          for (const ligne of tapees) {
            await o.taper(ligne);
            await o.touche('Enter');
          }
        }, `${tapees.join('\n')}\n`],
        ['collees entieres', () => collerTout(o, [dialogue]), dialogue],
        ['collees avec des fins CR LF', () => collerTout(o, [dialogue.replace(/\n/g, '\r\n')]),
         dialogue],
        ['collees en morceaux', () => collerTout(o, morceaux), dialogue],
        ['10 000 lignes collees', () => collerTout(o, [dixMille]), dixMille],
      ];
      for (const [facon, entrer, lues] of facons) {
        await nouvelle(o, url);
        await entrer();
        await attendreLInvite(o, '[', 120000);
        const texte = await texteEnregistre(o);
        const attendu = `${texteAttendu(lues)}\n${FIN}`;
        verifier(texte === attendu, `${facon} : la session enregistree differe a l'octet ` +
                 `${[...texte].findIndex((c, i) => c !== attendu[i])} de ${attendu.length}`);
      }
    }],
  ['une feuille de 300 lignes collee, puis une ligne collee sans sa fin', async (o, url) => {
    await nouvelle(o, url);
    const lignes = [];
    for (let k = 0; k < 150; ++k) lignes.push(k % 3 ? `((a+!b).c${k % 10})` : '(a+b', 'o');
    lignes[lignes.length - 1] = 'n';
    const feuille = `${lignes.join('\n')}\n`;
    await copierUnTexte(o, feuille);
    await o.touche('Control+v');
    await attendreLInvite(o, FIN, 60000);
    await verifierLEcran(o, [...dernierEcran(feuille).slice(0, -1), '', FIN]);
    await o.touche('Enter');
    await attendreLInvite(o, INVITE);
    await copierUnTexte(o, '(a.b)\no\n((a+');
    await o.touche('Control+v');
    await attendreQue(o, () => document.getElementById('transcription').textContent
                          .startsWith('*** Evaluation') && document.getElementById('saisie')
                          .value === '((a+', null, 'la ligne sans fin pas dans le champ');
    await attendreLInvite(o, INVITE);
    await verifierLEcran(o, [BANNIERE, '', `${INVITE} ((a+`]);
    for (let k = 0; k < 6; ++k) await o.touche('Backspace');
    await tableEt(o);
  }],
  ['le premier ecran est dans la page, et ce qui est entre avant le programme arrive',
    async (o, url, ici) => {
      // The page as served holds what the program writes before its first read.
      const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
      const [lignes, invite] = [BANNIERE, `${INVITE} `];
      verifier(sortieDuProgramme('') === `${lignes}\n\n${invite}\n` &&
               index.includes(`>${lignes}\n\n</pre>`) && index.includes(`>${invite}</label>`),
               'index.html ne tient pas le premier ecran du programme');
      // The program's WebAssembly handed over two seconds late, as on a slow network; the
      // screen and the field at the first frame that shows them, noted by the page itself.
      const lent = siteModifie(ici.dossier, 'lent', (dossier) => {
        fs.appendFileSync(path.join(dossier, 'evalbool-wasm.js'), `{
  const compile = globalThis.evalboolProgramme;
  globalThis.evalboolProgramme = new Promise((rendre) => setTimeout(rendre, 2000))
      .then(() => compile);
}
`);
        const page = path.join(dossier, 'index.html');
        fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(
            '<head>', `<head>\n<script>(${noterLaPremiereImage})();</script>`));
      });
      await o.aller(ici.adresse(lent));
      await attendreQue(o, () => window.evalboolPremiereImage, null, 'pas de premiere image');
      const premiere = await o.evaluer(() => window.evalboolPremiereImage);
      verifier(premiere.lignes.join('\n') === [BANNIERE, '', INVITE].join('\n') &&
               premiere.focus && premiere.sessions === 0,
               `la premiere image : ${JSON.stringify(premiere)}`);
      const avantLeProgramme = await o.evaluer(boiteDuChamp);
      verifier(avantLeProgramme === premiere.boite,
               `le champ a bouge : ${premiere.boite} puis ${avantLeProgramme}`);
      await attendreQue(o, () => window.evalboolSessions === 1, null, 'le programme ne tourne pas');
      await attendreLInvite(o, INVITE);
      await verifierLEcran(o, [BANNIERE, '', INVITE], 'l\'ecran du programme');
      const apres = await o.evaluer(boiteDuChamp);
      verifier(apres === premiere.boite, `le champ a bouge : ${premiere.boite} puis ${apres}`);
      // A line entered before the program runs waits, shown, and gets its table.
      await entrerEnAvance(o, ici.adresse(lent));
      await attendreLInvite(o, QUESTION);
      await attendreQue(o, () => document.querySelectorAll('#en-attente li').length === 0, null,
                        'des lignes restent en attente');
      await verifierLEcran(o, ECRAN_ET);
      // The page's own script two seconds late: what is sent meanwhile is kept for it.
      const tardif = siteModifie(ici.dossier, 'tardif', (dossier) => {
        const page = path.join(dossier, 'index.html');
        fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(
            "'sessions.js', 'page.js'];", "'sessions.js'];").replace(
            '</body>', '<script>setTimeout(() => document.body.appendChild(Object.assign(' +
            'document.createElement("script"), {src: "page.js"})), 2000);</script></body>'));
      });
      await entrerEnAvance(o, ici.adresse(tardif));
      verifier(await o.evaluer(() => window.evalboolSessions === undefined),
               'page.js a tourne avant son heure');
      await attendreLInvite(o, QUESTION);
      await verifierLEcran(o, ECRAN_ET);
    }],
  // Enter while the page has arrived up to its field, the rest stalled as on a school's
  // network: the form is not submitted (the page would reload without the line), the line is
  // said waiting, and gets its table once the rest has come.
  ['Entree pendant que la page arrive garde la ligne',
    (o) => pendantQueLaPageArrive(o, '', async (url) => {
      await attendreQue(o, () => document.getElementById('saisie') !== null &&
                                 document.getElementById('en-attente') === null, null,
                        'pas de champ seul');
      await o.evaluer(() => document.getElementById('saisie').focus());
      await o.taper('(a.b)');
      await o.touche('Enter');
      await attendreQue(o, () => document.getElementById('saisie').placeholder ===
                                 '1 ligne en attente', null, 'la ligne pas dite en attente');
      const ici = await o.evaluer(() => [location.href, document.getElementById('saisie').value,
                                         document.getElementById('en-attente') === null]);
      verifier(JSON.stringify(ici) === JSON.stringify([url, '', true]),
               `avant la suite de la page : ${JSON.stringify(ici)}`);
    })],
  // A link's scripts are asked for at once, and wait for the page's end: here they have come
  // while the page stalls at its field, which is drawn meanwhile, and give the link's table
  // once the rest has come.
  ['un lien pendant que la page arrive : son premier ecran, puis sa table',
    (o) => pendantQueLaPageArrive(o, '#(a.b)', async () => {
      await attendreQue(o, () => performance.getEntriesByType('resource')
          .some((fichier) => fichier.name.endsWith('/page.js')), null,
                        'page.js pas demande avant la fin de la page');
      await o.evaluer(() => requestAnimationFrame(() => {
        window.evalboolDessine = document.getElementById('invite').textContent;
      }));
      await attendreQue(o, (invite) => window.evalboolDessine?.startsWith(invite), INVITE,
                        'pas de premier ecran pendant que la page arrive');
      const avant = await o.evaluer(() => [window.evalboolSessions,
                                           document.getElementById('en-attente') === null]);
      verifier(JSON.stringify(avant) === JSON.stringify([undefined, true]),
               `avant la suite de la page : ${JSON.stringify(avant)}`);
    })],
  ['Tab et Maj+Tab, chaque focus visible', async (o, url) => {
    await nouvelle(o, url);
    const parcours = [];
    for (const touche of ['Tab', 'Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab',
                          'Shift+Tab']) {
      await o.touche(touche);
      parcours.push(await o.evaluer(() => [document.activeElement.id,
                                           getComputedStyle(document.activeElement).outlineStyle]));
    }
    const ids = parcours.map(([id]) => id).join(' ');
    verifier(ids === 'entree fin copier enregistrer copier fin entree saisie',
             `Tab et Maj+Tab : ${ids}`);
    verifier(parcours.every(([, anneau]) => anneau !== 'none'), 'un focus sans anneau');
    await tableEt(o);
  }],
  ['les raccourcis du navigateur restent les siens', async (o, url) => {
    await nouvelle(o, url);
    await o.taper('(a.b');
    await o.evaluer(() => {
      window.touchesPrises = [];
      window.addEventListener('keydown', (evenement) => {
        if (evenement.defaultPrevented) window.touchesPrises.push(evenement.key);
      });
    });
    for (const touche of ['Control+p', 'Control+f', 'Control+r', 'Control+l', 'Control+s',
                          'Alt+ArrowLeft', 'Alt+ArrowRight', 'Control+Shift+i']) {
      await o.touche(touche);
    }
    const prises = await o.evaluer(() => window.touchesPrises);
    verifier(prises.length === 0, `touches prises par la page : ${prises}`);
    verifier((await vue(o)).champ === '(a.b', 'le champ a change');
    await o.touche('Control+u');  // the console's keys are the page's
    verifier(await o.evaluer(() => window.touchesPrises.join()) === 'u', 'Ctrl-U pas pris');
    await tableEt(o);
  }],
  ['du texte sans touches, tape en avance pendant la plus grande table', async (o, url) => {
    await nouvelle(o, url);
    await o.touche('Backspace');  // on an empty line, as WebKit lost what came next
    await o.sansTouche('(a');
    verifier((await vue(o)).champ === '(a', 'le texte sans touches apres Retour arriere perdu');
    await o.touche('Control+u');
    await o.taper(SEIZE);
    await o.touche('Enter');
    await o.sansTouche('n');
    await o.touche('Enter');
    await attendreLInvite(o, FIN, 60000);
    const lignes = await ecran(o);
    verifier(lignes.at(-3) === `${QUESTION} n`, `la fin : ${lignes.slice(-4).join('\n')}`);
  }],
  ['la table imprimee : l\'expression, ses 1 024 rangees, pas de commandes',
    async (o, url, ici) => {
      await nouvelle(o, url);
      await o.taper(DIX);
      await o.touche('Enter');
      await attendreLInvite(o, QUESTION);
      // pdftotext makes a run of blanks one, now and then, and starts a page with a form feed.
      const net = (ligne) => ligne.replace(/[\s\f]+/g, ' ').trim();
      const texte = texteDuPdf(await o.pdf(), ici.dossier);
      const lignes = new Set(texte.split('\n').map(net));
      verifier(lignes.has(`${INVITE} ${DIX}`), `l'expression pas imprimee :\n${texte}`);
      const rangees = sortieDuProgramme(`${DIX}\n`).split('\n').filter((l) => /^\| [01] /.test(l));
      const manquantes = rangees.filter((rangee) => !lignes.has(net(rangee)));
      verifier(rangees.length === 1024 && manquantes.length === 0,
               `${manquantes.length} rangees sur ${rangees.length} pas imprimees`);
      for (const commande of ['Copier la table', 'Enregistrer la session', 'Syntaxe']) {
        verifier(!texte.includes(commande), `"${commande}" imprime`);
      }
    }],
  ['le zoom a 200 et 400 %, la taille de police du navigateur', async (o, url, {b}) => {
    const mesurer = async (options) => {
      const z = await b.onglet({largeur: 1280, hauteur: 800, ...options});
      try {
        await nouvelle(z, url);
        return await z.evaluer(() => {
          const bloc = document.querySelector('#transcription .bloc');
          const range = document.createRange();
          range.setStart(bloc.firstChild, 0);
          range.setEnd(bloc.firstChild, 10);
          return {largeur: range.getBoundingClientRect().width,
                  police: parseFloat(getComputedStyle(bloc).fontSize),
                  lateral: document.documentElement.scrollWidth >
                           document.documentElement.clientWidth,
                  banniere: document.getElementById('console').scrollWidth <=
                            document.getElementById('console').clientWidth};
        });
      } finally {
        await z.fermer();
      }
    };
    const normal = await mesurer({});
    const double = await mesurer({largeur: 640, hauteur: 400, echelle: 2});
    verifier(Math.abs(double.largeur * 2 / normal.largeur - 2) < 0.05,
             `a 200 %, le texte ${(double.largeur / normal.largeur).toFixed(2)} fois plus large ` +
             'en pixels CSS');
    const quadruple = await mesurer({largeur: 320, hauteur: 200, echelle: 4});
    verifier(!quadruple.lateral && quadruple.banniere,
             'a 400 %, la page ou la banniere defile de cote');
    const grande = await mesurer({police: 24});
    verifier(grande.police === 24, `police de 24 px demandee : ${grande.police} px`);
  }],
  ['un telephone : 320 et 412 px, texte d\'un clavier tactile, touches Entree et Fin',
    async (o, url, {b}) => {
      for (const largeur of [320, 412]) {
        const t = await b.onglet({largeur, hauteur: 800, tactile: true});
        try {
          await nouvelle(t, url);
          verifier(await sansDefilementLateral(t), `${largeur} px : la page defile de cote`);
          verifier(await t.evaluer(() => [...document.querySelectorAll('button, #console')]
              .every((e) => e.getBoundingClientRect().right <= window.innerWidth)),
                   `${largeur} px : une commande depasse`);
          await t.sansTouche('(a.b)');
          // A touch keyboard's Enter: Android's comes as text, the others' as the key.
          await (moteur === 'chromium' ? t.sansTouche('\n') : t.touche('Enter'));
          await attendreLInvite(t, QUESTION);
          await verifierLEcran(t, ECRAN_ET);
          await t.sansTouche('o');
          await t.toucher('#entree');
          await attendreLInvite(t, INVITE);
          await t.toucher('#fin');
          await attendreLInvite(t, FIN);
          // The page's own end line wraps, and a pull to refresh would not start it over.
          verifier(await t.evaluer(() => {
            const console = document.getElementById('console');
            const invite = document.getElementById('invite').getBoundingClientRect();
            return console.scrollWidth <= console.clientWidth && invite.right <= innerWidth &&
                   getComputedStyle(document.documentElement).overscrollBehaviorY === 'none';
          }), `${largeur} px : la ligne de fin depasse, ou tirer recharge`);
        } finally {
          await t.fermer();
        }
      }
    }],
  ['un doigt qui glisse sur les rangees les fait defiler', async (o, url, {b}) => {
    const t = await b.onglet({largeur: 412, hauteur: 800, tactile: true});
    try {
      if (!t.doigt) throw new NonDisponible('pas de glissement au doigt qui defile');
      await nouvelle(t, url);
      await t.sansTouche(`${SEIZE}\n`);
      await attendreLInvite(t, QUESTION);
      await t.evaluer(() => window.scrollTo(0, 3000));
      const avant = await t.evaluer(() => window.scrollY);
      await t.doigt({x: 200, y: 650}, {x: 200, y: 150});
      await new Promise((attente) => setTimeout(attente, 500));
      const defile = await t.evaluer(() => window.scrollY) - avant;
      verifier(defile >= 400, `un glissement de 500 px fait defiler de ${defile} px`);
    } finally {
      await t.fermer();
    }
  }],
  ['un ecran court : la question en vue apres la plus grande table', async (o, url, {b}) => {
    const c = await b.onglet({largeur: 683, hauteur: 384});
    try {
      await nouvelle(c, url);
      verifier(await sansDefilementLateral(c), '683 x 384 : la page defile de cote');
      await c.taper(SEIZE);
      await c.touche('Enter');
      await attendreLInvite(c, QUESTION, 60000);
      await attendreQue(c, () => {
        const boite = document.getElementById('ligne').getBoundingClientRect();
        return boite.top >= 0 && boite.bottom <= window.innerHeight;
      }, null, 'la question pas en vue');
    } finally {
      await c.fermer();
    }
  }],
  ['l\'accessibilite : champ nomme par l\'invite, pas de region vivante, axe', async (o, url) => {
    await nouvelle(o, url);
    await axe(o, 'invite');
    await tableEt(o);
    const lu = await o.evaluer(() => {
      const champ = document.getElementById('saisie');
      let vivante = null;
      for (let e = document.getElementById('transcription'); e; e = e.parentElement) {
        if (e.hasAttribute('aria-live') || /^(log|status|alert)$/.test(e.getAttribute('role'))) {
          vivante = e.id || e.tagName;
        }
      }
      return {nom: champ.labels[0].textContent, vivante};
    });
    verifier(lu.nom === `${QUESTION} `, `le champ nomme "${lu.nom}"`);
    verifier(lu.vivante === null, `le texte dans une region vivante : ${lu.vivante}`);
    await axe(o, 'table');
    await o.cliquer('#copier');
    await axe(o, 'commandes');
    await o.evaluer(() => document.getElementById('saisie').focus());
    await o.taper('n');
    await o.touche('Enter');
    await attendreLInvite(o, FIN);
    await axe(o, 'fin');
  }],
  ['clair et sombre', async (o, url, {b}) => {
    const fonds = [];
    for (const couleurs of ['light', 'dark']) {
      const c = await b.onglet({couleurs});
      try {
        await nouvelle(c, url);
        await axe(c, couleurs);
        fonds.push(await c.evaluer(() => getComputedStyle(document.body).backgroundColor));
      } finally {
        await c.fermer();
      }
    }
    verifier(fonds[0] !== fonds[1], `les memes couleurs en clair et en sombre : ${fonds}`);
  }],
  ['les couleurs forcees : le texte et le champ se voient', async (o, url, {b}) => {
    const f = await b.onglet({contraste: 'forced'});
    try {
      await nouvelle(f, url);
      const vu = await f.evaluer(() => {
        const style = (id) => getComputedStyle(document.getElementById(id));
        return {forcees: matchMedia('(forced-colors: active)').matches,
                texte: style('transcription').color, fond: getComputedStyle(document.body)
                    .backgroundColor, bord: style('saisie').borderBottomColor};
      });
      verifier(vu.forcees && vu.texte !== vu.fond && vu.bord !== vu.fond,
               `en couleurs forcees : ${JSON.stringify(vu)}`);
      await tableEt(f);
    } finally {
      await f.fermer();
    }
  }],
  ['sans WebAssembly, sans un fichier, sans JavaScript : une ligne le dit', async (o, url, ici) => {
    const CAS_DU_SITE = [
      ['sans_webassembly', '<script>delete globalThis.WebAssembly;</script>', REFUS],
      // A policy that lets the page's scripts run and refuses WebAssembly (WebKit compiles the
      // module, then refuses its instance).
      ['webassembly_refuse', '<meta http-equiv="Content-Security-Policy" ' +
                             'content="script-src \'self\' \'unsafe-inline\'">', REFUS],
    ];
    for (const [nom, script, message] of CAS_DU_SITE) {
      const dossier = siteModifie(ici.dossier, nom, (d) => {
        const index = path.join(d, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>',
                                                                       `<head>\n${script}`));
      });
      await o.aller(ici.adresse(dossier));
      await attendreLEtat(o, message, 10000);
      await verifierUneFois(o, message, nom);
      o.erreurs();  // the program's script fails there, as it must
    }
    const fichiers = fs.readdirSync(site).filter((nom) => /\.(js|css)$/.test(nom) &&
                                                          nom !== 'hors_ligne.js');
    for (const fichier of fichiers) {
      const dossier = siteModifie(ici.dossier, `sans_${fichier}`,
                                  (d) => fs.rmSync(path.join(d, fichier)));
      await o.aller(ici.adresse(dossier));
      const message = `Le fichier ${fichier} n'a pas pu etre telecharge : recharger la page`;
      await attendreLEtat(o, message, 10000);
      await verifierUneFois(o, message, `sans ${fichier}`);
      o.erreurs();
    }
    const s = await ici.b.onglet({javascript: false});
    try {
      await s.aller(url);
      const dit = await s.evaluer(() => document.querySelector('main').innerText);
      verifier(dit.includes('Cette page a besoin de JavaScript') && !dit.includes('Entree'),
               `sans JavaScript, la page dit :\n${dit}`);
    } finally {
      await s.fermer();
    }
  }],
  ['depuis le disque (file://)', async (o) => {
    await nouvelle(o, `file://${path.resolve(site, 'index.html')}`);
    await tableEt(o);
  }],
];

// Only in Chromium, whose DevTools protocol sends what a device sends: an Android keyboard's
// keys and compositions, and a Mac's Cmd+C, which the browser turns into its copy command.
const CAS_CHROMIUM = [
  ['un clavier Android : touches 229, compositions, Entree', async (o, url, {b}) => {
    const t = await b.onglet({largeur: 412, hauteur: 915, tactile: true, echelle: 2});
    try {
      const clavier = clavierAndroid(t.cdp);
      for (const sequence of SEQUENCES_ANDROID) {
        await nouvelle(t, url);
        await sequence.taper(clavier);
        await attendreLInvite(t, QUESTION);
        const lignes = await ecran(t);
        verifier(lignes[2] === `${INVITE} ${sequence.expression}`,
                 `${sequence.nom} : "${lignes[2]}"`);
        verifier(lignes.join('\n') === ecranAttendu(`${sequence.expression}\n`).join('\n'),
                 `${sequence.nom} :\n${lignes.join('\n')}`);
      }
      // A letter still being composed when the page's Entree is tapped goes first.
      await nouvelle(t, url);
      await clavier.inserer('!');
      await clavier.composer('a');
      await t.toucher('#entree');
      await attendreLInvite(t, QUESTION);
      verifier((await ecran(t))[2] === `${INVITE} !a`, 'la composition pas envoyee');
    } finally {
      await t.fermer();
    }
  }],
  ['Cmd+C sur un Mac copie la selection', async (o, url) => {
    await nouvelle(o, url);
    await tableEt(o);
    await selectionner(o, 7, 14);
    await o.evaluer(() => navigator.clipboard.writeText(''));
    for (const type of ['keyDown', 'keyUp']) {
      await o.cdp.send('Input.dispatchKeyEvent', {
        type, key: 'c', code: 'KeyC', windowsVirtualKeyCode: 67, modifiers: 4,
        commands: type === 'keyDown' ? ['copy'] : []});
    }
    const copie = await o.evaluer(() => navigator.clipboard.readText());
    verifier(copie.trimEnd() === TABLE.join('\n'), `Cmd+C a copie "${copie}"`);
  }],
  ['une nouvelle version, vue comme un eleve la voit', (o, url, ici) => miseAJour(ici)],
];

// ---- An Android phone's keyboard, as Chrome hands its keys to a page: each on-screen key a
// keydown of keyCode 229, its text, and a keyup 229, back to back; letters often composed first.

function clavierAndroid(cdp) {
  const cle = (type, code = 229, key = 'Unidentified', text) =>
      cdp.send('Input.dispatchKeyEvent', {type, key, windowsVirtualKeyCode: code,
                                          nativeVirtualKeyCode: code, text});
  const entourer = async (action) => {
    await cle('keyDown');
    await action();
    await cle('keyUp');
  };
  const inserer = (texte) => entourer(() => cdp.send('Input.insertText', {text: texte}));
  const composer = (texte) => entourer(() => cdp.send(
      'Input.imeSetComposition', {text: texte, selectionStart: texte.length,
                                  selectionEnd: texte.length}));
  // A key of a physical keyboard, with its own code, as Android gives it too: a letter's code
  // is its capital's, '(' is Shift and 9, '.' the period key.
  const CODES = {'(': [57, 8], ')': [48, 8], '.': [190, 0]};
  const physique = (type, c) => {
    const [code, modifiers] = CODES[c] ?? [c.toUpperCase().charCodeAt(0), 0];
    return cdp.send('Input.dispatchKeyEvent', {type, key: c, windowsVirtualKeyCode: code,
                                               nativeVirtualKeyCode: code, modifiers,
                                               text: type === 'keyDown' ? c : undefined});
  };
  const entree = async () => {
    await cle('rawKeyDown', 13, 'Enter');
    await cle('char', 13, 'Enter', '\r');
    await cle('keyUp', 13, 'Enter');
  };
  return {inserer, composer, physique, entree};
}

const SEQUENCES_ANDROID = [
  {nom: 'touches 229 et leur texte', expression: '(a.b)', taper: async (c) => {
    for (const lettre of '(a.b)') await c.inserer(lettre);
    await c.entree();
  }},
  {nom: 'lettres composees, ponctuation directe', expression: '(a.b)', taper: async (c) => {
    for (const lettre of '(a.b)') {
      if (/[a-z]/.test(lettre)) {
        await c.composer(lettre);
        await c.inserer(lettre);  // the commit
      } else {
        await c.inserer(lettre);
      }
    }
    await c.entree();
  }},
  // Refused, as the native program refuses it: each word is one letter too many.
  {nom: 'un mot compose lettre par lettre', expression: '(ab.ba)', taper: async (c) => {
    await c.inserer('(');
    await c.composer('a');
    await c.composer('ab');
    await c.inserer('ab');
    await c.inserer('.');
    await c.composer('b');
    await c.composer('ba');
    await c.inserer('ba');
    await c.inserer(')');
    await c.entree();
  }},
  {nom: 'Entree et texte dans un seul envoi', expression: '(a.b)', taper: async (c) => {
    await c.inserer('(a.b)\n');
  }},
  {nom: 'clavier physique, deux touches a la fois', expression: '(a.b)', taper: async (c) => {
    for (const [un, deux] of [['(', 'a'], ['.', 'b']]) {
      await c.physique('keyDown', un);
      await c.physique('keyDown', deux);
      await c.physique('keyUp', un);
      await c.physique('keyUp', deux);
    }
    await c.inserer(')');
    await c.entree();
  }},
];

// ---- A new version on a plain web space whose files are a day old, which the HTTP cache holds
// fresh for hours: the first visit with the network after it may still show the old version,
// whole, and the second shows the new one whole. Chromium's driver tells which files a visit got.

// The site as a teacher puts a version of it on the web space, its files dated a day back (the
// ZIP's are dated from the commit): each text file ends with a comment naming the version, and
// the offline worker's cache is named after it.
function poserLaVersion(dossier, version) {
  const hier = new Date(Date.now() - 24 * 3600 * 1000);
  for (const nom of fs.readdirSync(site)) {
    let octets = fs.readFileSync(path.join(site, nom));
    if (/\.(html|css|js)$/.test(nom)) {
      const fin = nom.endsWith('.html') ? `<!-- version ${version} -->` :
                                          `/* version ${version} */`;
      const texte = octets.toString('utf8')
                        .replace(/'evalbool-([0-9.]+)'/, `'evalbool-$1-${version}'`) + `${fin}\n`;
      octets = Buffer.from(texte);
    }
    fs.writeFileSync(path.join(dossier, nom), octets);
    fs.utimesSync(path.join(dossier, nom), hier, hier);
  }
}

// A visit as a student makes one: the page opened, used a few seconds, closed. Gives the
// versions of the files the page got, from the network or from the offline worker.
async function visiter(o, url) {
  const lectures = [];
  const noter = (reponse) => {
    if (/\.(html|css|js)$/.test(new URL(reponse.url()).pathname)) lectures.push(reponse.text());
  };
  o.page.on('response', noter);
  await o.aller(url);
  await attendreLInvite(o, INVITE);
  await o.evaluer(() => navigator.serviceWorker.ready);
  await new Promise((attente) => setTimeout(attente, 3000));
  o.page.off('response', noter);
  const versions = (await Promise.all(lectures)).map((texte) => /version (\w+)/.exec(
      texte.slice(-40))?.[1] ?? '?');
  return [...new Set(versions)].sort().join(' ');
}

async function miseAJour(ici) {
  const dossier = fs.mkdtempSync(path.join(ici.dossier, 'versions-'));
  poserLaVersion(dossier, 'A');
  const serveur = await pilotes.servir(dossier);
  const o = await ici.b.onglet();
  try {
    const vues = [await visiter(o, serveur.url), await visiter(o, serveur.url)];
    poserLaVersion(dossier, 'B');
    vues.push(await visiter(o, serveur.url));
    vues.push(await visiter(o, serveur.url));
    console.log(`versions vues, visite par visite : ${vues.join(', ')}`);
    verifier(vues[0] === 'A' && vues[1] === 'A', `avant la nouvelle version : ${vues}`);
    verifier(vues[2] === 'A' || vues[2] === 'B', `premiere visite apres : ${vues[2]}`);
    verifier(vues[3] === 'B', `deuxieme visite apres la nouvelle version : ${vues[3]}`);
  } finally {
    await o.fermer();
    process.kill(serveur.pid);
  }
}

// Last: the page kept by the offline worker opens again with the server gone.
async function horsLigne(o, url, serveur) {
  await nouvelle(o, url);
  await attendreQue(o, () => navigator.serviceWorker.controller !== null, null,
                    'le service hors ligne ne prend pas la page');
  process.kill(serveur.pid);
  await new Promise((attente) => setTimeout(attente, 300));
  await o.recharger();
  await attendreLInvite(o, INVITE);
  await o.evaluer(() => document.getElementById('saisie').focus());
  await tableEt(o);
  // The site's folder itself, as a teacher hands its address out, is its index.html.
  await o.aller(url.replace(/index\.html$/, ''));
  await attendreLInvite(o, INVITE);
  await o.evaluer(() => document.getElementById('saisie').focus());
  await tableEt(o);
}

async function principal() {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), `evalbool-${moteur}-`));
  const telechargements = path.join(dossier, 'telechargements');
  fs.mkdirSync(telechargements);
  const serveur = await pilotes.servir(site);
  // The run's own sites, made by the cases, served from one folder.
  const racine = fs.mkdtempSync(path.join(dossier, 'sites-'));
  const serveurDesSites = await pilotes.servir(racine);
  const base = serveurDesSites.url.replace(/index\.html$/, '');
  const b = await pilotes[moteur](telechargements);
  const ici = {b, dossier: racine, telechargements,
               adresse: (d) => `${base}${path.basename(d)}/index.html`};
  let reussis = 0;
  let laisses = 0;
  const filtre = new RegExp(process.env.EVALBOOL_CAS || '');
  const cas = [...CAS, ...(moteur === 'chromium' ? CAS_CHROMIUM : [])]
      .filter(([nom]) => filtre.test(nom));
  try {
    console.log(`moteur : ${b.version}`);
    for (const [nom, faire] of cas) {
      const o = await b.onglet();
      try {
        await faire(o, serveur.url, ici);
        const erreurs = o.erreurs();
        verifier(erreurs.length === 0, `erreurs de la page : ${erreurs.join('\n')}`);
        console.log(`${nom} : bon`);
        ++reussis;
      } catch (erreur) {
        if (!(erreur instanceof NonDisponible)) throw new Error(`${nom} : ${erreur.message}`);
        console.log(`${nom} : non disponible dans ce moteur (${erreur.message})`);
        ++laisses;
      } finally {
        await o.fermer();
      }
    }
    const o = await b.onglet();
    await horsLigne(o, serveur.url, serveur);
    console.log('hors ligne : bon');
    ++reussis;
  } finally {
    await b.fermer().catch(() => {});
    for (const pid of [serveur.pid, serveurDesSites.pid]) {
      try {
        process.kill(pid);
      } catch (erreur) {
        // stopped by the offline case already
      }
    }
    fs.rmSync(dossier, {recursive: true, force: true});
  }
  console.log(`${reussis} passed, 0 failed, ${laisses} left in this engine`);
}

principal().catch((erreur) => {
  console.log(`ECHEC : ${erreur.message}`);
  process.exit(1);
});
