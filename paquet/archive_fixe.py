"""archive_fixe.py ARCHIVE EPOQUE: gives a package made by cpack a fixed form, so that the same
files give the same bytes, whoever builds it, wherever and whenever. A ZIP is written again
with its members in name order, each dated EPOQUE (seconds since 1970, UTC), with its
permissions and no owner; the members of a Debian package (an ar archive) get the permissions
that dpkg-deb gives them, 0644, whatever the umask of the build."""
import sys
import time
import zipfile

ENTETE_AR = 60  # bytes of a member's header; its mode is 8 octal digits at byte 40
MAGIE_AR = b"!<arch>\n"


def zip_fixe(chemin, epoque):
    date = time.gmtime(max(epoque, 315532800))[:6]  # a ZIP cannot date before 1980
    with zipfile.ZipFile(chemin) as ancien:
        membres = [(info, ancien.read(info)) for info in ancien.infolist()]
    with zipfile.ZipFile(chemin, "w") as nouveau:
        for ancienne, contenu in sorted(membres, key=lambda membre: membre[0].filename):
            info = zipfile.ZipInfo(ancienne.filename, date)
            info.create_system = 3  # permissions in the Unix form, as cpack writes them
            info.external_attr = ancienne.external_attr
            info.compress_type = zipfile.ZIP_DEFLATED
            nouveau.writestr(info, contenu, compresslevel=9)


def deb_fixe(chemin):
    with open(chemin, "r+b") as paquet:
        octets = bytearray(paquet.read())
        if not octets.startswith(MAGIE_AR):
            sys.exit(f"{chemin} : pas une archive ar")
        position = len(MAGIE_AR)
        while position + ENTETE_AR <= len(octets):
            octets[position + 40 : position + 48] = b"100644  "
            taille = int(octets[position + 48 : position + 58])
            position += ENTETE_AR + taille + taille % 2
        paquet.seek(0)
        paquet.write(octets)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage : archive_fixe.py ARCHIVE EPOQUE")
    if sys.argv[1].endswith(".deb"):
        deb_fixe(sys.argv[1])
    else:
        zip_fixe(sys.argv[1], int(sys.argv[2]))
