// node inclure_wasm.js PROGRAMME.wasm SCRIPT.js: writes the program's WebAssembly as a script
// that compiles it at once, sets globalThis.evalboolProgramme to the promise of the
// compiled module, and globalThis.evalboolInstancier to the module's own instantiation
// (emscripten's instantiateWasm) on a new instance of it. A page opened from file:// loads
// scripts but may read no other file; the page, which loads this script first, and the runner
// under node both instantiate the program this way, once per session. The bytes are checked
// against their length and FNV-1a hash before they are compiled: a file that arrived broken is
// then told from a browser that refuses WebAssembly (an error named FichierAbime). Whoever
// instantiates it awaits the compiled module first, which says why there is none.
'use strict';

const fs = require('fs');

const [wasm, script] = process.argv.slice(2);
const programme = fs.readFileSync(wasm);
const base64 = programme.toString('base64');

// The bytes' FNV-1a hash, here of the bytes built, in the script of the bytes that came: the
// script is given this very function.
// An index, not for-of: the page runs it once, and for-of took twice as long then (0.7 ms against
// 0.3, Chromium).
function fnv(octets) {
  const n = octets.length;
  let h = 0x811c9dc5;
  for (let i = 0; i < n; ++i) h = Math.imul(h ^ octets[i], 0x01000193) >>> 0;
  return h;
}
// Uint8Array.fromBase64 decodes in 0.6 ms what atob and a loop took 15 ms to for a module of
// 250 KB (Chromium, at full speed), before the page's scripts run; node 20 and older browsers
// lack it.
fs.writeFileSync(script, `globalThis.evalboolProgramme = (function (base64) {
  let octets;
  if (Uint8Array.fromBase64) {
    octets = Uint8Array.fromBase64(base64);
  } else {
    const texte = atob(base64);
    octets = new Uint8Array(texte.length);
    for (let i = 0; i < texte.length; ++i) octets[i] = texte.charCodeAt(i);
  }
  ${String(fnv).replace(/\n/g, '\n  ')}
  if (octets.length !== ${programme.length} || fnv(octets) !== ${fnv(programme)}) {
    return Promise.reject(Object.assign(new Error('evalbool-wasm.js abime'),
                                        {name: 'FichierAbime'}));
  }
  // Compiled at once, in this script's task: the program of an address that names a table then
  // starts as soon as page.js has run, where the answer of an asynchronous compile came after
  // the page's layout, a frame later. A browser that compiles no module of this size on its
  // main thread compiles it asynchronously; one that refuses it says so either way.
  try {
    return Promise.resolve(new WebAssembly.Module(octets));
  } catch (erreur) {
    return WebAssembly.compile(octets);
  }
})('${base64}');
// Its failure is said by whoever awaits it, later: not an unhandled rejection meanwhile.
globalThis.evalboolProgramme.catch(() => {});
// An instantiation refused (under a policy that refuses WebAssembly, WebKit compiles the module
// and refuses its instance) goes to refuser: emscripten alone would wait for it forever.
globalThis.evalboolInstancier = function (importations, recevoir, refuser = () => {}) {
  globalThis.evalboolProgramme.then((module) => WebAssembly.instantiate(module, importations))
      .then((instance) => recevoir(instance), refuser);
  return {};
};
`);
