// node --test texte_test.js: what the page reads from text (web/texte.js), outside any browser,
// as tables of cases: a link's bytes, the last table of a screen, what is noted of a screen as
// it is written and the status line's words for it.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const fs = require('node:fs');
const {test} = require('node:test');

const {Texte} = require(path.join(__dirname, '..', '..', 'web', 'texte.js'));

const TABLE_ET = ' --------\n| a b    |\n|        |\n| 0 0  0 |\n| 0 1  0 |\n| 1 0  0 |\n' +
                 '| 1 1  1 |\n --------\n';
const NOUVEL_ECRAN = '*** Evaluation ***\n\nEntrer l\'expression a evaluer : ';
const ECRAN_ET = `${NOUVEL_ECRAN}\n\nTable de verite :\n${TABLE_ET}\nNouvelle expression (o/n) ? `;

// A '%' and two hexadecimal digits is a byte, any other character its UTF-8.
const LIENS = [
  ['expression simple', '(a.b)', [...Buffer.from('(a.b)')]],
  ['echappement d\'un octet nul', '(a.%00b)', [0x28, 0x61, 0x2e, 0, 0x62, 0x29]],
  ['octet qui n\'est pas de l\'UTF-8', '%ff', [0xff]],
  ['pour cent sans chiffres', '(a.%)', [...Buffer.from('(a.%)')]],
  ['pour cent et un seul chiffre', '%4', [0x25, 0x34]],
  ['majuscules et minuscules', '%2B%2b', [0x2b, 0x2b]],
  ['caractere hors ASCII', 'é', [0xc3, 0xa9]],
  ['paire de substitution', '\u{1F600}', [0xf0, 0x9f, 0x98, 0x80]],
];

for (const [nom, lien, octets] of LIENS) {
  test(`lien : ${nom}`, () => assert.deepEqual([...Texte.octetsDuLien(lien)], octets));
}

// The last whole table of a text, or null.
const TABLES = [
  ['la table d\'un ecran', ECRAN_ET, TABLE_ET],
  ['la derniere de deux', ECRAN_ET.replace('| 1 1  1 |', '| 1 1  0 |') + ECRAN_ET, TABLE_ET],
  ['aucune', 'Entrer l\'expression a evaluer : ', null],
  ['une table coupee avant sa bordure du bas', ECRAN_ET.slice(0, ECRAN_ET.indexOf('| 1 1')),
   null],
];

for (const [nom, texte, table] of TABLES) {
  test(`derniere table : ${nom}`, () => assert.equal(Texte.derniereTable(texte), table));
}

// A screen noted from what was written on it, piece after piece.
function noteDe(...ecrits) {
  const ecran = Texte.ecranNeuf();
  for (const texte of ecrits) Texte.noter(ecran, texte);
  return ecran;
}

// Every way of cutting a text in two writes but inside a clearing, which is written whole.
function* coupes(texte) {
  for (let i = 0; i <= texte.length; ++i) {
    const debut = texte.lastIndexOf(Texte.EFFACEMENT, i - 1);
    if (debut < 0 || i <= debut || i >= debut + Texte.EFFACEMENT.length) {
      yield [texte.slice(0, i), texte.slice(i)];
    }
  }
}

// What the status line says of a screen, and of the program's end on it, however the text came
// in pieces.
const FIN = Texte.finDe(0, 0);
const DESCRIPTIONS = [
  ['une table de deux variables, puis la question', ECRAN_ET, null,
   'Table de verite de 2 variables : 4 lignes. Nouvelle expression (o/n) ?'],
  ['une table d\'une variable',
   'Table de verite :\n ------\n| a    |\n|      |\n| 0  0 |\n| 1  1 |\n ------\n', null,
   'Table de verite de 1 variable : 2 lignes'],
  ['une table sans variable', 'Table de verite :\n ----\n|    |\n|    |\n|  1 |\n ----\n',
   null, 'Table de verite de 0 variable : 1 ligne'],
  ['un refus, puis la question', '\nExpression incorrecte\nNouvelle expression (o/n) ? ', null,
   'Expression incorrecte. Nouvelle expression (o/n) ?'],
  ['l\'invite d\'un nouvel ecran', '*** Evaluation ***\n\nEntrer l\'expression a evaluer : ',
   null, 'Entrer l\'expression a evaluer'],
  ['une table coupee ne dit rien d\'elle', ECRAN_ET.slice(0, ECRAN_ET.indexOf('| 1 0')), null,
   'Entrer l\'expression a evaluer'],
  ['la fin apres une table', `${ECRAN_ET}\n[${FIN}]`, FIN,
   `Table de verite de 2 variables : 4 lignes. ${FIN}`],
  ['la fin a l\'invite', `*** Evaluation ***\n\nEntrer l'expression a evaluer : \n[${FIN}]`,
   FIN, FIN],
  ['l\'invite apres un effacement', `${ECRAN_ET}o\n${Texte.EFFACEMENT}${NOUVEL_ECRAN}`, null,
   'Entrer l\'expression a evaluer'],
  ['un refus apres un effacement',
   `${ECRAN_ET}o\n${Texte.EFFACEMENT}${NOUVEL_ECRAN}(a\n\nExpression incorrecte\n` +
   'Nouvelle expression (o/n) ? ', null, 'Expression incorrecte. Nouvelle expression (o/n) ?'],
];

for (const [nom, texte, fin, dit] of DESCRIPTIONS) {
  test(`etat : ${nom}`, () => {
    assert.equal(Texte.description(noteDe(texte), fin), dit);
    for (const [avant, apres] of coupes(texte)) {
      assert.equal(Texte.description(noteDe(avant, apres), fin), dit, JSON.stringify(avant));
    }
  });
}

const FINS = [
  [0, 0, 'Programme termine, code de sortie 0 : Entree ou une lettre pour recommencer'],
  [0, 1, 'Programme termine, code de sortie 0, 1 ligne non lue : Entree ou une lettre pour ' +
         'recommencer'],
  [1, 4, 'Programme termine, code de sortie 1, 4 lignes non lues : Entree ou une lettre pour ' +
         'recommencer'],
];

for (const [statut, nonLues, dit] of FINS) {
  test(`fin : code ${statut}, ${nonLues} non lues`, () => {
    assert.equal(Texte.finDe(statut, nonLues), dit);
  });
}

// The expression of the table on a screen noted, the first word behind the prompt, and its link.
const EXPRESSIONS = [
  ['tapee seule', ECRAN_ET.replace('evaluer : ', 'evaluer : (a.b)\n'), '(a.b)', '#(a.b)'],
  ['apres des lignes vides et des blancs',
   ECRAN_ET.replace('evaluer : ', 'evaluer : \n \t(b.a) x\n'), '(b.a)', '#(b.a)'],
  ['avec un plus et un crochet', ECRAN_ET.replace('evaluer : ', 'evaluer : ([+!a)\n'), '([+!a)',
   '#(%5B%2B!a)'],
  ['aucune sans table', 'Entrer l\'expression a evaluer : (a+b\n\nExpression incorrecte', null,
   null],
];

for (const [nom, ecran, expression, lien] of EXPRESSIONS) {
  test(`expression de la table : ${nom}`, () => {
    assert.equal(Texte.expressionDe(noteDe(ecran)), expression);
    if (lien !== null) {
      assert.equal(Texte.lienDe(expression), lien);
      assert.deepEqual(Texte.octetsDuLien(lien.slice(1)), new TextEncoder().encode(expression));
    }
  });
}

test('l\'ecran est ce qui suit le dernier effacement, la session tout sans effacement', () => {
  const texte = `${Texte.EFFACEMENT}un\n${Texte.EFFACEMENT}deux\n`;
  assert.equal(Texte.ecranDe(texte), 'deux\n');
  assert.equal(Texte.sansEffacement(texte), 'un\ndeux\n');
  assert.equal(Texte.ecranDe('sans effacement'), 'sans effacement');
});

// The program's texts that the page reads are the program's own: each stands in its C++ source,
// written as a C string writes it, so that a text changed there and not here fails.
test('textes du programme : chacun dans le source du programme', () => {
  const src = path.join(__dirname, '..', '..', 'src');
  const source = fs.readdirSync(src).map((nom) => fs.readFileSync(path.join(src, nom), 'utf8'))
      .join('\n');
  const enC = (texte) => texte.split('\n').join('\\n').split('\x1b').join('\\x1b');
  for (const [nom, texte] of Object.entries(Texte.DU_PROGRAMME)) {
    assert.ok(source.includes(enC(texte)), `${nom} : ${JSON.stringify(texte)}`);
  }
});
