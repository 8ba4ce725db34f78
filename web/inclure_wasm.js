// node inclure_wasm.js PROGRAMME.wasm SCRIPT.js: writes the program's WebAssembly as a script
// that starts compiling it at once, sets globalThis.evalboolProgramme to the promise of the
// compiled module, and globalThis.evalboolInstancier to the module's own instantiation
// (emscripten's instantiateWasm) on a new instance of it. A page opened from file:// loads
// scripts but may read no other file; the page, which loads this script first, and the runner
// under node both instantiate the program this way, once per session.
'use strict';

const fs = require('fs');

const [wasm, script] = process.argv.slice(2);
const base64 = fs.readFileSync(wasm).toString('base64');
fs.writeFileSync(script, `globalThis.evalboolProgramme = (function (texte) {
  const octets = new Uint8Array(texte.length);
  for (let i = 0; i < texte.length; ++i) octets[i] = texte.charCodeAt(i);
  return WebAssembly.compile(octets);
})(atob('${base64}'));
globalThis.evalboolInstancier = function (importations, recevoir) {
  globalThis.evalboolProgramme.then((module) => WebAssembly.instantiate(module, importations))
      .then((instance) => recevoir(instance));
  return {};
};
`);
