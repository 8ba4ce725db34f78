// Runs the web build of evalbool under node, on the process's own standard input, output and
// error: node executer.js SITE, the folder of the page. The status of main is the process's.
'use strict';

const fs = require('fs');
const path = require('path');
const tty = require('tty');

// The failures that the program names, in the order in which src/console.cpp reads them back
// (the test web.erreurs_de_l_hote compares the two lists).
const ERREURS = ['EIO', 'EISDIR', 'EBADF', 'EAGAIN', 'EINVAL', 'ENOSPC', 'EPIPE', 'EFBIG'];

function echec(erreur) {
  const k = ERREURS.indexOf(erreur.code);
  return -1 - (k < 0 ? 0 : k);
}

// One read, as the system would make it: the bytes, none at the end, or the failure.
function lire(descripteur, taille) {
  const octets = new Uint8Array(taille);
  try {
    return octets.subarray(0, fs.readSync(descripteur, octets, 0, taille, null));
  } catch (erreur) {
    return echec(erreur);
  }
}

function ecrire(descripteur, octets) {
  try {
    return fs.writeSync(descripteur, octets);
  } catch (erreur) {
    return echec(erreur);
  }
}

async function executer(site) {
  // The WebAssembly of the site, compiled and instantiated by the script that the page loads too.
  require(path.join(site, 'evalbool-wasm.js'));
  await globalThis.evalboolProgramme;  // or fails, saying why
  const fabrique = require(path.join(site, 'evalbool.js'));
  const module = await fabrique({
    evalboolLire: lire,
    evalboolEcrire: ecrire,
    evalboolTerminal: (descripteur) => tty.isatty(descripteur),
    instantiateWasm: globalThis.evalboolInstancier,
  });
  process.exitCode = await module.ccall('main', 'number', [], [], {async: true});
}

executer(path.resolve(process.argv[2]));
