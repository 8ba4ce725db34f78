"""A speech server for Orca that speaks into a file: one line per utterance, the time it was
said (seconds since the epoch) and its text with runs of spaces made one, so that a test reads
what a user would hear, and when. The file is named by EVALBOOL_PAROLE."""

import os
import time

from orca import speechserver

try:
    from orca.chnames import getCharacterName as nom_du_caractere
except ImportError:  # Orca 48 hands the character itself to the synthesizer, which names it
    def nom_du_caractere(caractere):
        return caractere


def dire(texte):
    with open(os.environ['EVALBOOL_PAROLE'], 'a', encoding='utf-8') as fichier:
        fichier.write('%.3f\t%s\n' % (time.time(), ' '.join(str(texte).split())))


class SpeechServer(speechserver.SpeechServer):
    """The one server of this factory; Orca's calls that set a voice or a rate do nothing.
    Orca 43 calls its methods by camelCase names, Orca 48 by snake_case ones: each has both."""

    _seul = None

    @staticmethod
    def getFactoryName():
        return 'fichier'

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._seul is None:
            SpeechServer._seul = SpeechServer()
        return SpeechServer._seul

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ['fichier', 'fichier']

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            dire(text)

    # A character is said by its name, as a synthesizer says it.
    def speakCharacter(self, character, acss=None):
        dire(nom_du_caractere(character))

    def speakKeyEvent(self, event, acss=None):
        nom = getattr(event, 'get_key_name', None) or event.getKeyName
        dire(nom())

    def sayAll(self, utteranceIterator, progressCallback):
        for contexte, _ in utteranceIterator:
            dire(contexte.utterance)

    get_speech_server = getSpeechServer
    get_factory_name = getFactoryName
    get_speech_servers = getSpeechServers
    shutdown_active_servers = shutdownActiveServers
    get_info = getInfo
    get_voice_families = getVoiceFamilies
    speak_character = speakCharacter
    speak_key_event = speakKeyEvent
    say_all = sayAll
