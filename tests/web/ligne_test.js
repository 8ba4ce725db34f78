// The page's line discipline and its lot of held output, under node's test runner: what a
// person types reaches the program once, in order, edited as typed; what the program writes
// reaches the terminal as the lines it keeps.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');

const web = path.join(__dirname, '..', '..', 'web');
const {CreerLigne} = require(path.join(web, 'ligne.js'));
const {CreerLot} = require(path.join(web, 'lot.js'));

const decodeur = new TextDecoder();
const encodeur = new TextEncoder();

// A line discipline whose echo is kept, typed at by pieces; lire() gives what one read of the
// program gets, as text, or null while it would wait.
function terminal() {
  let echo = '';
  const ligne = CreerLigne((texte) => { echo += texte; }, () => {});
  return {
    taper: (...pieces) => pieces.forEach((piece) => ligne.taper(piece)),
    async lire(taille = 4096) {
      if (ligne.attendra()) return null;
      return decodeur.decode(await ligne.lire(taille));
    },
    // Every read until one would wait: what the program would get before it waits.
    async toutLire() {
      let lu = '';
      for (let texte; (texte = await this.lire()) !== null && texte !== '';) lu += texte;
      return lu;
    },
    echo: () => echo,
    ligne,
  };
}

// Each case types its pieces, one call each as the terminal hands them, and names what the
// program reads.
const SAISIES = [
  {nom: 'une ligne', pieces: ['(a.b)\r'], lu: '(a.b)\n'},
  {nom: 'CR LF coupe entre deux morceaux', pieces: ['(a.b)\r', '\no\r', '\n'], lu: '(a.b)\no\n'},
  {nom: 'LF seul', pieces: ['a\nb\n'], lu: 'a\nb\n'},
  {nom: 'deux Entree de suite', pieces: ['\r', '\r'], lu: '\n\n'},
  {nom: 'retour arriere', pieces: ['(a.c', '\x7f', 'b)\r'], lu: '(a.b)\n'},
  {nom: 'retour arriere sur une paire de substitution', pieces: ['a\u{1F600}', '\x7f', '\r'],
   lu: 'a\n'},
  {nom: 'retour arriere sur une ligne vide', pieces: ['\x7f\x7fa\r'], lu: 'a\n'},
  {nom: 'Ctrl-U', pieces: ['zzz\x15(a+b)\r'], lu: '(a+b)\n'},
  {nom: 'Ctrl-D au milieu de la ligne', pieces: ['(a.', '\x04'], lu: '(a.'},
  {nom: 'touches de controle ignorees', pieces: ['a\x01\x02b\r'], lu: 'ab\n'},
];

for (const cas of SAISIES) {
  test(`saisie : ${cas.nom}`, async () => {
    const t = terminal();
    t.taper(...cas.pieces);
    assert.equal(await t.toutLire(), cas.lu);
  });
}

test('Ctrl-D sur une ligne vide finit l\'entree, pour toutes les lectures', async () => {
  const t = terminal();
  t.taper('a\r', '\x04', 'b\r');
  assert.equal(await t.lire(), 'a\n');
  assert.equal(await t.lire(), '');
  assert.equal(await t.lire(), '');
});

test('une lecture plus courte que la ligne la prend en morceaux, dans l\'ordre', async () => {
  const t = terminal();
  t.taper('((a+b).!c)\r');
  const morceaux = [await t.lire(3), await t.lire(3), await t.lire(100)];
  assert.deepEqual(morceaux, ['((a', '+b)', '.!c)\n']);
});

test('l\'echo suit la lecture, derriere l\'invite qui la demande', async () => {
  const t = terminal();
  t.taper('(a.b)\r', 'n');
  assert.equal(t.echo(), '', 'rien n\'est ecrit avant que le programme lise');
  assert.equal(await t.lire(), '(a.b)\n');
  assert.equal(t.echo(), '(a.b)\r\n');
  const attente = t.ligne.lire(10);  // waits: 'n' is still being typed
  assert.equal(t.echo(), '(a.b)\r\nn');
  t.taper('\x7f', 'o\r');
  assert.equal(decodeur.decode(await attente), 'o\n');
  assert.equal(t.echo(), '(a.b)\r\nn\b \bo\r\n');
});

test('beaucoup de morceaux colles arrivent tous, dans l\'ordre', async () => {
  const t = terminal();
  const lignes = Array.from({length: 20000}, (_, k) => `(a${k % 10}.b)`);
  for (const ligne of lignes) t.taper(`${ligne}\r\n`);
  let lu = '';
  for (let k = 0; k < lignes.length; ++k) lu += await t.lire(4096);
  assert.equal(lu, lignes.map((ligne) => `${ligne}\n`).join(''));
  assert.equal(t.ligne.attendra(), true);
});

test('un long collage est pris par tranches, sans rien perdre', async () => {
  const t = terminal();
  const colle = 'a'.repeat(100000) + '\r';
  t.taper(colle);
  let lu = '';
  while (!lu.endsWith('\n')) lu += decodeur.decode(await t.ligne.lire(65536));
  assert.equal(lu.length, 100001);
});

// The lot of a terminal that keeps 10 lines.
function lot() {
  return CreerLot(() => 10);
}

const texteDe = (octets) => (octets === null ? null : decodeur.decode(octets));

test('le lot rend ce qui est retenu en un morceau, puis rien', () => {
  const l = lot();
  l.retenir(encodeur.encode('ab'));
  l.retenir(encodeur.encode('\x1b[H'));
  l.retenir(encodeur.encode('cd\n'));
  assert.equal(texteDe(l.prendre()), 'ab\x1b[Hcd\n');
  assert.equal(l.prendre(), null);
});

test('d\'une longue suite de texte simple, le lot garde les dernieres lignes', () => {
  const l = lot();
  let ecrit = '';
  for (let k = 0; k < 1000; ++k) {
    const morceau = `| ${k} |\n`.repeat(k % 3 + 1);
    ecrit += morceau;
    l.retenir(encodeur.encode(morceau));
  }
  const garde = texteDe(l.prendre());
  assert.equal(garde.split('\n').length - 1, 10);
  assert.ok(ecrit.endsWith(garde));
});

test('la coupe tombe au milieu d\'un morceau, au bon octet : dix fins de ligne gardees', () => {
  const l = lot();
  l.retenir(encodeur.encode('x\n'.repeat(25)));
  l.retenir(encodeur.encode('fin\n'));
  assert.equal(texteDe(l.prendre()), `\n${'x\n'.repeat(8)}fin\n`);
});

// A byte that is not plain (here the cursor sent home) may bring the cursor back over what was
// written before it: a plain run before it, however long, is given whole.
test('un octet qui n\'est pas simple garde tout ce qui le precede', () => {
  const l = lot();
  const avant = 'x\n'.repeat(15);
  const apres = `\x1b[H${'y\n'.repeat(2)}`;
  l.retenir(encodeur.encode(avant));
  l.retenir(encodeur.encode(apres));
  assert.equal(texteDe(l.prendre()), avant + apres);
});

test('oublier vide le lot', () => {
  const l = lot();
  l.retenir(encodeur.encode('a\n'));
  l.oublier();
  assert.equal(l.prendre(), null);
});

test('une composition se montre derriere la ligne sans etre tapee, puis s\'efface', async () => {
  const t = terminal();
  const attente = t.ligne.lire(10);
  t.taper('(');
  t.ligne.composer('a');
  t.ligne.composer('ab');
  assert.equal(t.echo(), '(a\b \bab');
  t.ligne.composer('');
  t.taper('a.b)\r');
  assert.equal(decodeur.decode(await attente), '(a.b)\n');
  assert.equal(t.echo(), '(a\b \bab\b \b\b \ba.b)\r\n');
});
