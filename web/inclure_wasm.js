// node inclure_wasm.js PROGRAMME.wasm SCRIPT.js: writes the program's WebAssembly as a script
// that sets globalThis.evalboolWasm to its bytes in base64. A page opened from file:// loads
// scripts but may read no other file; the page and the runner under node compile these bytes.
'use strict';

const fs = require('fs');

const [wasm, script] = process.argv.slice(2);
const base64 = fs.readFileSync(wasm).toString('base64');
fs.writeFileSync(script, `globalThis.evalboolWasm = '${base64}';\n`);
