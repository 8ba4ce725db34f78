// node copier_script.js SOURCE CIBLE: copies a script of the page into the site behind V8's hint
// that all its functions run at load. Chromium then compiles them with the script, on another
// thread while the script downloads, rather than one by one on the page's thread at their first
// call: that lazy compiling, of the terminal's functions above all, was the largest cost
// before the first prompt. Functions that the page never calls are compiled too, off its thread.
'use strict';

const fs = require('fs');

const [source, cible] = process.argv.slice(2);
const texte = fs.readFileSync(source, 'latin1');
fs.writeFileSync(cible, '//# allFunctionsCalledOnLoad\n' + texte, 'latin1');
