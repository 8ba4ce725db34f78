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
// Uint8Array.fromBase64 decodes in 0.6 ms what atob and a loop took 15 ms to for a module of
// 250 KB (Chromium, at full speed), before the page's scripts run; node 20 and older browsers
// lack it.
fs.writeFileSync(script, `globalThis.evalboolProgramme = (function (base64) {
  if (Uint8Array.fromBase64) return WebAssembly.compile(Uint8Array.fromBase64(base64));
  const texte = atob(base64);
  const octets = new Uint8Array(texte.length);
  for (let i = 0; i < texte.length; ++i) octets[i] = texte.charCodeAt(i);
  return WebAssembly.compile(octets);
})('${base64}');
globalThis.evalboolInstancier = function (importations, recevoir) {
  globalThis.evalboolProgramme.then((module) => WebAssembly.instantiate(module, importations))
      .then((instance) => recevoir(instance));
  return {};
};
`);
