#!/usr/bin/python3
"""lecteur_d_ecran.py arbre|orca|delais chromium|firefox SITE [SORTIE]: the page as a screen
reader meets it, in a desktop of its own (run under bureau.sh), after (a.b) and Enter typed as
real X keys. arbre reads the accessibility tree the browser hands out over AT-SPI: the
transcript's rows as the screen's lines, each on a line of its own, the field named by the
question, the status line's text, the help's operators named. orca starts Orca, Debian's screen
reader, in French, with a speech server of this folder that writes what it says to a file, and
listens: the table's size announced with the question after it, browse mode (Down, one line
per key, none said to be clickable) and flat review (the review keys) over the rows, the status
line and the help; then each later change of the screen said: a new screen, a refused
expression and the question, the end that n gives, the screen after Enter on the end. Each key
is followed by a wait for speech, then for silence, not by a fixed pause. Orca's speech is left
in SORTIE. delais, for the benchmarks, prints how long after Enter the tree holds the table's
rows, five times; the tests wait for them, as long as a loaded machine needs, and time nothing.
Skipped (status 77) when a tool is missing, naming its Debian package; Debian's python3 runs it,
for pyatspi."""

import functools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


def sauter(quoi):
    print(f'{quoi} : essai saute')
    sys.exit(77)


try:
    import pyatspi
except ImportError:
    sauter('pyatspi manque (paquet Debian python3-pyatspi)')

TITRE = 'evalbool : tables de verite'
BANNIERE = "*** Evaluation d'expressions booleennes ***"
INVITE = "Entrer l'expression a evaluer :"
QUESTION = 'Nouvelle expression (o/n) ?'
# The status line after the table: the table by its size, then what the field asks.
ETAT = f'Table de verite de 2 variables : 4 lignes. {QUESTION}'
FIN = 'Programme termine, code de sortie 0 : Entree ou une lettre pour recommencer'
# Each later change of the screen, after the table: what is typed, then Enter, and what the
# status line says of the new screen.
CHANGEMENTS = [('o', "Entrer l'expression a evaluer"),
               ('(a.', f'Expression incorrecte. {QUESTION}'),
               ('n', f'Expression incorrecte. {FIN}'),
               ('', "Entrer l'expression a evaluer")]
# The screen after (a.b) and Enter: the line typed behind the prompt, what the program wrote,
# and the question on the field's line.
TITRE_DE_LA_TABLE = 'Table de verite :'
ECRAN = [BANNIERE, '', f'{INVITE} (a.b)', '', '', TITRE_DE_LA_TABLE, ' --------', '| a b    |',
         '|        |', '| 0 0  0 |', '| 0 1  0 |', '| 1 0  0 |', '| 1 1  1 |', ' --------', '',
         QUESTION]
# The help's operators, each named in its text: a lone sign is said by its name, or not at all,
# as the reader's settings decide; what the help says of it is said.
OPERATEURS = ["(point d'exclamation) non", '(point) et', '(plus) ou']
ORCA = '/usr/bin/orca'


def dit(texte):
    """A text as speech gives it: runs of spaces one, none at the ends."""
    return ' '.join(texte.replace('\xa0', ' ').split())


def entendu(texte):
    """A text as the test compares what was said: as dit() gives it, with no blank beside a sign
    (Orca 48 says signs apart, "d ' expressions", where Orca 43 says "d'expressions") and the
    apostrophe of Orca's own names of signs (U+2019) written as the page writes it."""
    return re.sub(r' ?([^\w ]) ?', r'\1', dit(texte.replace('\u2019', "'")))


# The transcript's rows as speech says them; the question is said with the field it names.
RANGEES_DITES = [entendu(r) for r in ECRAN[:-1] if dit(r)]


# ---- The desktop: the site served, a browser, keys.

class Fichiers(SimpleHTTPRequestHandler):
    """The site's files, as a plain web space serves them, without a line per request."""

    def log_message(self, *_):
        pass


def servir(site):
    gestion = functools.partial(Fichiers, directory=site)
    serveur = ThreadingHTTPServer(('127.0.0.1', 0), gestion)
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    return serveur, f'http://127.0.0.1:{serveur.server_address[1]}/index.html'


def executable(nom, paquet):
    chemin = shutil.which(nom)
    if chemin is None:
        sauter(f'{nom} manque (paquet Debian {paquet})')
    return chemin


def commande_chromium(url, profil):
    arguments = [executable('chromium', 'chromium'), '--force-renderer-accessibility',
                 f'--user-data-dir={profil}', '--no-first-run', '--no-default-browser-check',
                 '--disable-gpu', '--disable-background-networking', '--disable-sync',
                 '--disable-features=Translate', '--password-store=basic',
                 '--window-position=0,0', '--window-size=1200,850']
    if os.geteuid() == 0:
        arguments.append('--no-sandbox')  # Chromium will not start as root otherwise
    return arguments + [url]


# A profile that opens the page alone: no first-run page, no question, no panel.
PREFERENCES_FIREFOX = {
    'browser.shell.checkDefaultBrowser': False,
    'browser.aboutwelcome.enabled': False,
    'browser.startup.homepage_override.mstone': 'ignore',
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'browser.translations.automaticallyPopup': False,
    'app.update.auto': False,
}


def commande_firefox(url, profil):
    with open(os.path.join(profil, 'user.js'), 'w', encoding='utf-8') as preferences:
        for nom, valeur in PREFERENCES_FIREFOX.items():
            preferences.write(f'user_pref("{nom}", {json.dumps(valeur)});\n')
    return [executable('firefox-esr', 'firefox-esr'), '--no-remote', '--profile', profil,
            '--width', '1200', '--height', '850', url]


def lancer(commande, environnement=None):
    return subprocess.Popen(commande, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=environnement, start_new_session=True)


def arreter(processus):
    try:
        os.killpg(processus.pid, signal.SIGTERM)
        processus.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        os.killpg(processus.pid, signal.SIGKILL)


def touches(*noms):
    subprocess.run(['xdotool', 'key', '--delay', '20', *noms], check=True)


def touche_d_orca(nom):
    """Orca's modifier held while the key is pressed and let go, as a hand does it (xdotool's
    Insert+a lets go of Insert first, and Orca 48 then lets the a through)."""
    subprocess.run(['xdotool', 'keydown', 'Insert', 'sleep', '0.1', 'key', nom, 'sleep', '0.1',
                    'keyup', 'Insert'], check=True)


def taper(texte):
    subprocess.run(['xdotool', 'type', '--delay', '40', texte], check=True)


# ---- The accessibility tree.

def texte(objet):
    try:
        return objet.queryText().getText(0, -1)
    except (NotImplementedError, RuntimeError):
        return ''


def texte_entier(objet):
    """The text of an object with the text of each child in the place it holds."""
    morceaux = texte(objet).split('\ufffc')
    enfants = [e for e in objet if e is not None]
    entier = morceaux[0]
    for enfant, suite in zip(enfants, morceaux[1:]):
        entier += texte_entier(enfant) + suite
    return entier


def descendant(objet, role, condition=lambda _: True):
    return pyatspi.findDescendant(objet, lambda o: o.getRole() == role and condition(o),
                                  breadth_first=True)


def document_de_la_page():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for role in (pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME):
            document = descendant(application, role, lambda o: o.name == TITRE)
            if document is not None:
                return document
    return None


def transcription(document):
    """The transcript's block: the object whose text begins with the program's banner."""
    return descendant(document, pyatspi.ROLE_SECTION, lambda o: texte(o).startswith(BANNIERE))


def invite(document):
    return descendant(document, pyatspi.ROLE_LABEL,
                      lambda o: texte_entier(o).startswith((INVITE, QUESTION)))


def textes_des_rangees(document):
    """The screen's lines as the tree gives them: the transcript's, then the prompt's."""
    bloc, etiquette = transcription(document), invite(document)
    lignes = [l.rstrip() for l in texte(bloc).split('\n')[:-1]] if bloc is not None else []
    return lignes + ([texte_entier(etiquette).rstrip()] if etiquette is not None else [])


def tient_la_table(document):
    """Whether the tree's lines are the screen after (a.b) and Enter."""
    return textes_des_rangees(document) == ECRAN


def attendre(condition, quoi, delai=30):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        try:
            resultat = condition()
        except (RuntimeError, AttributeError):
            resultat = None  # an object went away while the page changed: ask again
        if resultat:
            return resultat
        time.sleep(0.05)
    raise AssertionError(f'{quoi} en {delai} s')


def laisser_venir(condition, delai):
    """Waits for condition, delai seconds at most, and never fails: the check after it says
    what the tree holds then."""
    try:
        attendre(condition, '', delai)
    except AssertionError:
        pass


def attendre_la_page():
    document = attendre(document_de_la_page, f'pas de document "{TITRE}" sur le bus')
    attendre(lambda: any(t.startswith(INVITE) for t in textes_des_rangees(document)),
             "pas d'invite dans les rangees")
    # The keys typed go to the field once it has the focus, which the page gives it on opening.
    attendre(lambda: descendant(document, pyatspi.ROLE_ENTRY).getState().contains(
        pyatspi.STATE_FOCUSED), "le champ sans le focus")
    return document


def taper_l_expression(document):
    """(a.b) and Enter; the seconds until the tree holds the table."""
    taper('(a.b)')
    touches('Return')
    debut = time.monotonic()
    try:
        attendre(lambda: tient_la_table(document), 'pas de table', 120)
    except AssertionError as erreur:
        raise AssertionError(f'{erreur} ; rangees : {textes_des_rangees(document)}') from None
    return time.monotonic() - debut


def delais_de_l_arbre(document, fois=5):
    """The table typed fois times, each time on a new screen: the seconds each took, from Enter
    to the tree holding the table's rows; the table is on the screen after."""
    delais = []
    for k in range(fois):
        if k > 0:
            taper('o')
            touches('Return')
            attendre(lambda: textes_des_rangees(document) == [BANNIERE, '', INVITE],
                     'pas de nouvel ecran')
        delais.append(taper_l_expression(document))
    return delais


# ---- What the tree must hold.

def verifier_les_rangees(document):
    assert tient_la_table(document), f'rangees : {textes_des_rangees(document)}'


def boites_des_rangees(document):
    """The place of each line of the table in the transcript, from its title to its bottom
    border, as its text gives it."""
    bloc = transcription(document)
    tout = texte(bloc)
    debut = tout.index(TITRE_DE_LA_TABLE)
    boites = []
    for ligne in tout[debut:].split('\n')[:9]:
        fin = debut + len(ligne)
        _, y, _, hauteur = bloc.queryText().getRangeExtents(debut, fin, pyatspi.DESKTOP_COORDS)
        boites.append((y, hauteur))
        debut = fin + 1
    return boites


# Orca takes two lines for one when their middles are within 5 px of each other, and its flat
# review reads only what is showing.
def verifier_une_rangee_par_ligne(document):
    assert transcription(document).getState().contains(pyatspi.STATE_SHOWING), 'rangees cachees'
    laisser_venir(lambda: all(hauteur > 0 for _, hauteur in boites_des_rangees(document)), 5)
    boites = boites_des_rangees(document)
    hauteurs = sorted(hauteur for _, hauteur in boites)
    assert hauteurs[0] > 0, f'une rangee sans hauteur : {hauteurs}'
    assert hauteurs[-1] - hauteurs[0] <= 1, f'des rangees de hauteurs diverses : {hauteurs}'
    for (haut, hauteur), (bas, suivante) in zip(boites, boites[1:]):
        ecart = (bas + suivante / 2) - (haut + hauteur / 2)
        assert ecart > 5, f'deux rangees sur une ligne : y {haut} puis {bas}'


def nom_du_champ(document):
    champ = descendant(document, pyatspi.ROLE_ENTRY)
    return champ.name if champ is not None else None


def ligne_d_etat(document):
    return descendant(document, pyatspi.ROLE_SECTION,
                      lambda o: 'live:polite' in o.getAttributes() and texte(o) != '')


# The page renames the field and writes its status after the table's rows, the status a frame
# later, and the browser hands the tree its changes in its own time: both are waited for.
def verifier_le_champ(document):
    laisser_venir(lambda: nom_du_champ(document) == QUESTION, 10)
    nom = nom_du_champ(document)
    assert nom == QUESTION, f'le champ nomme : {nom}'


def verifier_l_etat(document):
    laisser_venir(lambda: dit(texte_entier(ligne_d_etat(document))) == ETAT, 10)
    etat = ligne_d_etat(document)
    assert etat is not None, "pas de ligne d'etat"
    assert dit(texte_entier(etat)) == ETAT, f'etat : "{texte_entier(etat)}"'


def verifier_les_operateurs(document):
    aide = descendant(document, pyatspi.ROLE_PARAGRAPH,
                      lambda o: texte_entier(o).startswith('Syntaxe'))
    assert aide is not None, "pas d'aide"
    lue = dit(texte(aide))
    assert all(o in lue for o in OPERATEURS), f"aide : {lue}"


CAS_DE_L_ARBRE = [
    ('les rangees sont les lignes de l\'ecran', verifier_les_rangees),
    ('chaque rangee sur une ligne a elle', verifier_une_rangee_par_ligne),
    ('le champ nomme par la question', verifier_le_champ),
    ('la ligne d\'etat a son texte', verifier_l_etat),
    ('les operateurs de l\'aide ont un nom', verifier_les_operateurs),
]


# ---- What Orca says.

class Parole:
    """The speech file: what was said since the last look."""

    def __init__(self, chemin):
        self.chemin = chemin
        self.vues = 0
        open(chemin, 'w', encoding='utf-8').close()

    def lignes(self):
        with open(self.chemin, encoding='utf-8') as fichier:
            return [ligne.rstrip('\n').split('\t', 1) for ligne in fichier]

    def ecouter(self, premiere=10.0, silence=0.8):
        """Waits for speech, then for silence; what was said, with the time it began."""
        fin = time.monotonic() + premiere
        while len(self.lignes()) == self.vues and time.monotonic() < fin:
            time.sleep(0.02)
        nombre, calme = len(self.lignes()), time.monotonic()
        while time.monotonic() - calme < silence:
            time.sleep(0.02)
            if len(self.lignes()) != nombre:
                nombre, calme = len(self.lignes()), time.monotonic()
        nouvelles = self.lignes()[self.vues:nombre]
        self.vues = nombre
        return [entendu(t) for _, t in nouvelles], float(nouvelles[0][0]) if nouvelles else None


def reglages_d_orca(dossier):
    """Orca's settings: speech into the file, no echo of the keys typed."""
    general = {'speechServerFactory': 'parole_dans_un_fichier', 'speechServerInfo': None,
               'enableSpeech': True, 'enableKeyEcho': False, 'enableEchoByCharacter': False,
               'enableBraille': False, 'enableSound': False, 'orcaModifierKeys': ['Insert']}
    reglages = {'general': general, 'pronunciations': {}, 'keybindings': {},
                'profiles': {'default': {'profile': ['Defaut', 'default']}}}
    with open(os.path.join(dossier, 'user-settings.conf'), 'w', encoding='utf-8') as fichier:
        json.dump(reglages, fichier)


def un_orca_tourne():
    """Orca allows one instance per user, whatever the desktop: a process of this user named
    orca, as Orca looks for one."""
    for processus in os.listdir('/proc'):
        try:
            with open(f'/proc/{processus}/comm', encoding='utf-8') as nom:
                if nom.read().strip() == 'orca' and os.stat(f'/proc/{processus}').st_uid == \
                        os.getuid():
                    return True
        except OSError:
            continue  # not a process, or one that has gone
    return False


def lancer_orca(brouillon, parole):
    executable(ORCA, 'orca')
    if un_orca_tourne():
        sauter('un Orca tourne deja pour cet utilisateur, et Orca en permet un seul')
    reglages = os.path.join(brouillon, 'orca')
    os.makedirs(reglages)
    reglages_d_orca(reglages)
    # Orca imports the speech server from this folder, which it must leave as it is.
    environnement = dict(os.environ, PYTHONPATH=os.path.dirname(os.path.abspath(__file__)),
                         PYTHONDONTWRITEBYTECODE='1', EVALBOOL_PAROLE=parole.chemin,
                         LANGUAGE='fr', LC_MESSAGES='C.UTF-8')
    return lancer([ORCA, '-u', reglages], environnement)


def lire_par_lignes(parole, touche, fin, maximum):
    """Presses the key until a line says fin, or the same line comes three times (the first or
    the last; two empty lines in a row are said alike), or three presses say nothing: what each
    press made Orca say."""
    lu = []
    for _ in range(maximum):
        touches(touche)
        phrases, _ = parole.ecouter(premiere=3)
        if (phrases and lu[-2:] == [phrases, phrases]) or (not phrases and lu[-2:] == [[], []]):
            break
        lu.append(phrases)
        if any(fin in p for p in phrases):
            break
    return lu


def ecouter_la_page(document, parole):
    """The whole listening: what was said after Enter, in browse mode and in flat review."""
    taper('(a.b)')
    parole.ecouter(premiere=3)
    touches('Return')
    debut = time.time()
    annonce, premier = parole.ecouter(silence=1.5)
    assert tient_la_table(document), 'la table pas dans les rangees'
    touche_d_orca('a')  # browse mode
    parole.ecouter()
    touches('ctrl+Home')
    parole.ecouter()
    navigation = lire_par_lignes(parole, 'Down', 'fichier texte', 60)
    touche_d_orca('a')  # focus mode again: flat review starts from the caret, at the help
    parole.ecouter()
    revue = lire_par_lignes(parole, 'KP_Home', entendu(TITRE_DE_LA_TABLE), 40)[-1:]
    revue += lire_par_lignes(parole, 'KP_Prior', 'Syntaxe', 40)
    return {'annonce': annonce, 'attente': premier - debut if premier else None,
            'navigation': navigation, 'revue': [' '.join(p) for p in revue],
            'changements': ecouter_les_changements(parole, document)}


def cliquer(objet):
    boite = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(boite.x + boite.width // 2),
                    str(boite.y + boite.height // 2), 'click', '1'], check=True)


def revenir_au_champ(document, parole):
    """Back in the field, which browse mode and flat review have left, as the mouse does it: a
    click on the transcript, then in the field, which so gets the focus again (a click in the
    field that holds it leaves Orca where flat review left it); then Ctrl-U, which empties it:
    in Firefox the a of Orca's Insert+a reaches the field too."""
    cliquer(transcription(document))
    parole.ecouter(premiere=2)
    cliquer(descendant(document, pyatspi.ROLE_ENTRY))
    parole.ecouter(premiere=3)
    touches('ctrl+u')
    parole.ecouter(premiere=1)


def ecouter_les_changements(parole, document):
    """Each later change of the screen, typed in the field: what Orca said after Enter."""
    revenir_au_champ(document, parole)
    dites = []
    for texte, _ in CHANGEMENTS:
        if texte:
            taper(texte)
            parole.ecouter(premiere=3)
        touches('Return')
        phrases, _ = parole.ecouter(silence=1.5)
        dites.append(' '.join(phrases))
    return dites


def rangees_par_touche(lectures):
    """For each key, the transcript's rows its speech said, as whole phrases."""
    par_touche = []
    for phrases in lectures:
        dites = [p for p in phrases if p in RANGEES_DITES]
        if dites:
            par_touche.append(dites)
    return par_touche


# The table is announced by its size, and its rows are read by the user: a table of 65,536
# rows read out whole would keep the reader speaking for hours.
def verifier_l_annonce(ecoute):
    dit_ensemble = ' | '.join(ecoute['annonce'])
    assert entendu(ETAT) in ecoute['annonce'], f'annonce : {dit_ensemble}'
    assert entendu('| 0 1 0 |') not in dit_ensemble, f'la table lue entiere : {dit_ensemble}'


def verifier_la_navigation_par_rangee(ecoute):
    par_touche = rangees_par_touche(ecoute['navigation'])
    assert par_touche == [[r] for r in RANGEES_DITES], f'rangees par Down : {par_touche}'
    # The field said as one, by its role's name (English where the system lacks the
    # translations of the accessibility bus), after the table. Its name, the question, is the
    # tree's (arbre); Orca 48 in Firefox leaves it out when the label is on the field's line.
    lu = [p for phrases in ecoute['navigation'] for p in phrases]
    bas = max((i for i, p in enumerate(lu) if p == RANGEES_DITES[-1]), default=0)
    champ = [p for p in lu[bas:] if 'saisie' in p or 'entry' in p]
    assert champ, f'le champ pas dit apres la table : {lu[bas:]}'


def verifier_rien_de_cliquable(ecoute):
    dites = [p for phrases in ecoute['navigation'] for p in phrases if 'cliquable' in p]
    assert not dites, f'dit cliquable : {dites}'


def verifier_l_etat_en_navigation(ecoute):
    assert any(entendu(ETAT) in ' '.join(phrases) for phrases in ecoute['navigation']), \
        f"l'etat pas dit : {ecoute['navigation']}"


def dans_l_ordre(parties, texte):
    """Whether each part is said in the text, in their order."""
    debut = 0
    for partie in parties:
        debut = texte.find(partie, debut)
        if debut < 0:
            return False
    return True


OPERATEURS_ENTENDUS = [entendu(o) for o in OPERATEURS]


def verifier_les_operateurs_en_navigation(ecoute):
    lu = entendu(' '.join(p for phrases in ecoute['navigation'] for p in phrases))
    aide = lu[lu.find('Syntaxe'):]
    assert dans_l_ordre(OPERATEURS_ENTENDUS, aide), f'aide lue : {aide}'


def verifier_la_revue_par_rangee(ecoute):
    # In Chromium flat review skips a line without a letter or a digit, the table's borders;
    # Firefox has them said by the row's name.
    attendues = [r for r in RANGEES_DITES if any(c.isalnum() for c in r)]
    lues = [r for ligne in ecoute['revue'] for r in attendues if ligne.startswith(r)]
    premiere = attendues.index(entendu(TITRE_DE_LA_TABLE))
    assert lues == attendues[premiere:], f"revue : {ecoute['revue']}"


# In Chromium, Orca 48's flat review says each piece of a line twice, the heading's too: the
# status and the help are looked for in their lines.
def verifier_l_etat_en_revue(ecoute):
    assert any(entendu(ETAT) in ligne for ligne in ecoute['revue']), f"revue : {ecoute['revue']}"


def verifier_les_operateurs_en_revue(ecoute):
    aide = ecoute['revue'][-1]
    assert aide.startswith('Syntaxe') and dans_l_ordre(OPERATEURS_ENTENDUS, aide), \
        f'revue : {aide}'


def verifier_les_changements(ecoute):
    for (texte, message), dites in zip(CHANGEMENTS, ecoute['changements']):
        assert entendu(message) in dites, f'apres "{texte}" et Entree, Orca a dit : "{dites}"'


CAS_D_ORCA = [
    ('la taille annoncee, la table pas lue d\'un trait', verifier_l_annonce),
    ('navigation : une rangee par Down', verifier_la_navigation_par_rangee),
    ('navigation : rien de dit cliquable', verifier_rien_de_cliquable),
    ('navigation : l\'etat dit avec son texte', verifier_l_etat_en_navigation),
    ('navigation : les operateurs de l\'aide dits', verifier_les_operateurs_en_navigation),
    ('revue : une rangee par ligne', verifier_la_revue_par_rangee),
    ('revue : l\'etat dit avec son texte', verifier_l_etat_en_revue),
    ('revue : les operateurs de l\'aide dits', verifier_les_operateurs_en_revue),
    ('chaque changement de l\'ecran dit', verifier_les_changements),
]


# ---- The run.

def passer(cas, sujet):
    echecs = 0
    for nom, verifier in cas:
        try:
            verifier(sujet)
            print(f'ok : {nom}')
        except AssertionError as erreur:
            echecs += 1
            print(f'ECHEC : {nom} : {erreur}')
    return echecs


def essayer(mode, navigateur, site, sortie, brouillon):
    serveur, url = servir(site)
    profil = os.path.join(brouillon, 'profil')
    os.makedirs(profil)
    commande = (commande_chromium if navigateur == 'chromium' else commande_firefox)(url, profil)
    fenetre = lancer(commande, dict(os.environ, GNOME_ACCESSIBILITY='1'))
    orca = None
    try:
        document = attendre_la_page()
        subprocess.run(['xdotool', 'mousemove', '600', '400'], check=True)
        if mode == 'delais':
            delais = delais_de_l_arbre(document)
            milieu = sorted(delais)[len(delais) // 2]
            print('rangees de la table ' + ', '.join(f'{d * 1000:.0f}' for d in delais) +
                  f' ms apres Entree ; mediane {milieu * 1000:.0f} ms')
            return 0
        if mode == 'arbre':
            delais_de_l_arbre(document)  # five tables, each on a new screen
            return passer(CAS_DE_L_ARBRE, document)
        parole = Parole(os.path.join(sortie, f'parole-{navigateur}.txt'))
        orca = lancer_orca(brouillon, parole)  # stopped below, whether it speaks or not
        dit_au_debut, _ = parole.ecouter(premiere=30)
        assert dit_au_debut, "Orca n'a rien dit en 30 s"
        ecoute = ecouter_la_page(document, parole)
        if ecoute['attente'] is not None:
            print(f"Orca parle {ecoute['attente'] * 1000:.0f} ms apres Entree")
        return passer(CAS_D_ORCA, ecoute)
    finally:
        for processus in (orca, fenetre):
            if processus is not None:
                arreter(processus)
        serveur.shutdown()


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ('arbre', 'orca', 'delais') or \
            sys.argv[2] not in ('chromium', 'firefox'):
        print('usage : lecteur_d_ecran.py arbre|orca|delais chromium|firefox SITE [SORTIE]')
        return 2
    mode, navigateur, site = sys.argv[1:4]
    sortie = sys.argv[4] if len(sys.argv) > 4 else tempfile.gettempdir()
    os.makedirs(sortie, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix='evalbool-lecteur-') as brouillon:
        echecs = essayer(mode, navigateur, site, sortie, brouillon)
    return 1 if echecs else 0


if __name__ == '__main__':
    sys.exit(main())
