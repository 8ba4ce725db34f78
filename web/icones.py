#!/usr/bin/env python3
"""icones.py DOSSIER: draws the icons of the installed page, icone-192.png and icone-512.png.

The icon is the truth table of (a.b): four rows of three cells, a lit cell for 1, a dark one for
0, the result column set apart. Drawn here, pixel by pixel, so that the repository keeps no
binary and two builds give the same bytes.
"""
import struct
import sys
import zlib

FOND = (0x1E, 0x1E, 0x1E)
ALLUMEE = (0xE0, 0xE0, 0xE0)
ETEINTE = (0x4A, 0x4A, 0x4A)
RESULTAT = (0x7F, 0xC8, 0x7F)
LIGNES = [(0, 0, 0), (0, 1, 0), (1, 0, 0), (1, 1, 1)]


def couleur(x, y, cote):
    """The colour of pixel (x, y) of an icon cote pixels wide."""
    marge = cote / 8
    colonne = int((x - marge) * 3 / (cote - 2 * marge)) if x >= marge else -1
    rangee = int((y - marge) * 4 / (cote - 2 * marge)) if y >= marge else -1
    if not (0 <= colonne < 3 and 0 <= rangee < 4):
        return FOND
    dans_x = (x - marge) * 3 / (cote - 2 * marge) % 1
    dans_y = (y - marge) * 4 / (cote - 2 * marge) % 1
    if not (0.1 < dans_x < 0.9 and 0.1 < dans_y < 0.9):
        return FOND
    if colonne == 2:
        return RESULTAT if LIGNES[rangee][2] else ETEINTE
    return ALLUMEE if LIGNES[rangee][colonne] else ETEINTE


def png(cote):
    brut = b"".join(
        b"\0" + bytes(c for x in range(cote) for c in couleur(x, y, cote)) for y in range(cote))

    def morceau(nature, donnees):
        corps = nature + donnees
        return struct.pack(">I", len(donnees)) + corps + struct.pack(">I", zlib.crc32(corps))

    entete = struct.pack(">IIBBBBB", cote, cote, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + morceau(b"IHDR", entete) +
            morceau(b"IDAT", zlib.compress(brut, 9)) + morceau(b"IEND", b""))


for taille in (192, 512):
    with open(f"{sys.argv[1]}/icone-{taille}.png", "wb") as fichier:
        fichier.write(png(taille))
