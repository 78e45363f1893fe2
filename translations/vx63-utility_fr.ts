<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>About LMVX63</source>
        <translation>À propos de LMVX63</translation>
    </message>
    <message>
        <source>LMVX63 Utility</source>
        <translation>LMVX63 Utility</translation>
    </message>
    <message>
        <source>Version 1.26</source>
        <translation>Version 1.26</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BeepWindow</name>
    <message>
        <source>LMVX63 Beep</source>
        <translation>LMVX63 Bip</translation>
    </message>
    <message>
        <source>Beep Option Test</source>
        <translation>Test des bips</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Beep Options</source>
        <translation>Options de bip</translation>
    </message>
    <message>
        <source>Single Beep</source>
        <translation>Bip unique</translation>
    </message>
    <message>
        <source>Beep Interval On/Off</source>
        <translation>Bip intermittent</translation>
    </message>
    <message>
        <source>Beep Persist</source>
        <translation>Bip continu</translation>
    </message>
    <message>
        <source>Volume from 0 - 128</source>
        <translation>Volume de 0 à 128</translation>
    </message>
    <message>
        <source>Set buzzer volume</source>
        <translation>Volume du buzzer</translation>
    </message>
    <message>
        <source>Set key beep Volume</source>
        <translation>Volume bip touche</translation>
    </message>
    <message>
        <source>beep off</source>
        <translation>Arrêter le bip</translation>
    </message>
    <message>
        <source>Buzzer Volume Setting</source>
        <translation>Volume du buzzer</translation>
    </message>
    <message>
        <source>Beep Volume Setting</source>
        <translation>Volume des touches</translation>
    </message>
    <message>
        <source>Can&apos;t Over 128 </source>
        <translation>Pas plus de 128 </translation>
    </message>
    <message>
        <source>The volume must be a number from 0 to 128.</source>
        <translation>Le volume doit être un nombre de 0 à 128.</translation>
    </message>
    <message>
        <source>The buzzer volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>Le volume du buzzer «&#xa0;%1&#xa0;» n&apos;est pas un nombre de 0 à 128&#xa0;; il reste à %2.</translation>
    </message>
    <message>
        <source>The key beep volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>Le volume du bip de touche «&#xa0;%1&#xa0;» n&apos;est pas un nombre de 0 à 128&#xa0;; il reste à %2.</translation>
    </message>
    <message>
        <source>The configuration holds a volume the keyboard does not take:</source>
        <translation>La configuration contient un volume que le clavier n&apos;accepte pas&#xa0;:</translation>
    </message>
    <message>
        <source>The box shows 128 instead; send it, or change it.</source>
        <translation>Le champ affiche 128 à la place&#xa0;; envoyez cette valeur ou modifiez-la.</translation>
    </message>
</context>
<context>
    <name>CardReaderWindow</name>
    <message>
        <source>Track1 Enable</source>
        <translation>Piste 1 active</translation>
    </message>
    <message>
        <source>Track2 Enable</source>
        <translation>Piste 2 active</translation>
    </message>
    <message>
        <source>Track3 Enable</source>
        <translation>Piste 3 active</translation>
    </message>
    <message>
        <source>CA Driver ID</source>
        <extracomment>The reader&apos;s own name for this option, kept as it is: what it does is not known, so a translation could only guess.</extracomment>
        <translation>CA Driver ID</translation>
    </message>
    <message>
        <source>MSR SEND SS/ES</source>
        <translation>Envoyer SS/ES</translation>
    </message>
    <message>
        <source>MSR function</source>
        <translation>Fonction MSR</translation>
    </message>
    <message>
        <source>Beep After Good Read</source>
        <translation>Bip si lecture OK</translation>
    </message>
    <message>
        <source>Error Beep</source>
        <translation>Bip d&apos;erreur</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Préambule</translation>
    </message>
    <message>
        <source>Postamble</source>
        <translation>Postambule</translation>
    </message>
    <message>
        <source>Track1 Preamble</source>
        <translation>Préamb. piste 1</translation>
    </message>
    <message>
        <source>Track1 Postamble</source>
        <translation>Postamb. piste 1</translation>
    </message>
    <message>
        <source>Track2 Preamble</source>
        <translation>Préamb. piste 2</translation>
    </message>
    <message>
        <source>Track2 Postamble</source>
        <translation>Postamb. piste 2</translation>
    </message>
    <message>
        <source>Track3 Preamble</source>
        <translation>Préamb. piste 3</translation>
    </message>
    <message>
        <source>Track3 Postamble</source>
        <translation>Postamb. piste 3</translation>
    </message>
    <message>
        <source>LMVX63 MsrSetting</source>
        <translation>LMVX63 Lecteur de cartes</translation>
    </message>
    <message>
        <source>Read Setting</source>
        <translation>Lire réglages</translation>
    </message>
    <message>
        <source>Preview a swipe...</source>
        <translation>Aperçu...</translation>
    </message>
    <message>
        <source>What the card reader would type for a test card, with the settings as they now stand in this window</source>
        <translation>Ce que le lecteur de cartes saisirait pour une carte de test, avec les réglages tels qu&apos;ils sont dans cette fenêtre</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>Réglages d&apos;usine</translation>
    </message>
    <message>
        <source>Msr Pre/Postamble Set</source>
        <translation>Envoyer pré/postamb.</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Sends the ticked fields and the track options to the card reader now, and keeps them in memory</source>
        <translation>Envoie maintenant les champs cochés et les options de piste au lecteur de cartes, et les garde en mémoire</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory, for &quot;ProgramAll&quot; and &quot;WriteFile&quot;, and closes the window; nothing is sent to the card reader now</source>
        <translation>Garde les champs cochés et l&apos;activation des pistes en mémoire, pour «&#xa0;Tout programmer&#xa0;» et «&#xa0;Écrire fichier&#xa0;», et ferme la fenêtre&#xa0;; rien n&apos;est envoyé au lecteur de cartes maintenant</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory and closes the window, which ends the program; nothing is sent to the card reader</source>
        <translation>Garde les champs cochés et l&apos;activation des pistes en mémoire et ferme la fenêtre, ce qui termine le programme&#xa0;; rien n&apos;est envoyé au lecteur de cartes</translation>
    </message>
    <message>
        <source>Track Option</source>
        <translation>Options de piste</translation>
    </message>
    <message>
        <source>Can&apos;t Find USB Device </source>
        <translation>Périphérique USB introuvable </translation>
    </message>
    <message>
        <source>LMVX63 MSR Setting     </source>
        <translation>LMVX63 Réglage MSR     </translation>
    </message>
    <message>
        <source>QS7612 USB MSR Setting utility version 1.0</source>
        <translation>QS7612 Réglage du lecteur USB, version 1.0</translation>
    </message>
    <message>
        <source>LMVX63 USB MSR Setting utility version 1.0</source>
        <translation>LMVX63 Réglage du lecteur USB, version 1.0</translation>
    </message>
    <message>
        <source>The keyboard did not come back after taking its card reader defaults.</source>
        <translation>Le clavier n&apos;est pas revenu après avoir repris les réglages par défaut de son lecteur de cartes.</translation>
    </message>
    <message>
        <source>Check its cable; the next command tries to open it again.</source>
        <translation>Vérifiez son câble&#xa0;; la prochaine commande essaiera de le rouvrir.</translation>
    </message>
</context>
<context>
    <name>KeyEditor</name>
    <message>
        <source>Key %1</source>
        <translation>Touche %1</translation>
    </message>
    <message>
        <source>Key lock position %1 (%2)</source>
        <translation>Position %1 (%2)</translation>
    </message>
    <message>
        <source>an empty string</source>
        <translation>une chaîne vide</translation>
    </message>
    <message>
        <source>Now: %1</source>
        <translation>Actuel&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>KeyLockEditor</name>
    <message>
        <source>KeyBoardLock</source>
        <translation>Serrure du clavier</translation>
    </message>
    <message>
        <source>KeyBoard Lock  Define </source>
        <translation>Définir la serrure</translation>
    </message>
</context>
<context>
    <name>KeyTest</name>
    <message>
        <source>Key Table Match</source>
        <translation>Table des touches conforme</translation>
    </message>
</context>
<context>
    <name>KeyTestWindow</name>
    <message>
        <source>LMVX63 Test Key Map</source>
        <translation>LMVX63 Test des touches</translation>
    </message>
    <message>
        <source>Start Test</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Clear </source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>LegendDialog</name>
    <message>
        <source>%1 now shows &quot;%2&quot;. Name it for what it does in the shop: up to three lines of %3 characters, shown on the key with Legends &gt; Show legends and printed on the legend sheet.</source>
        <translation>%1 affiche maintenant «&#xa0;%2&#xa0;». Nommez-la d&apos;après son rôle dans le magasin&#xa0;: jusqu&apos;à trois lignes de %3 caractères, affichées sur la touche avec Étiquettes &gt; Afficher les étiquettes et imprimées sur la planche d&apos;étiquettes.</translation>
    </message>
    <message>
        <source>Line &amp;%1:</source>
        <translation>Ligne &amp;%1&#xa0;:</translation>
    </message>
</context>
<context>
    <name>LegendSheet</name>
    <message>
        <source>The key pitch must be from %1 to %2 mm.</source>
        <translation>Le pas des touches doit être compris entre %1 et %2 mm.</translation>
    </message>
    <message>
        <source>The insert size must be from %1 mm up to the key pitch (%2 mm).</source>
        <translation>La taille de l&apos;insert doit aller de %1 mm jusqu&apos;au pas des touches (%2 mm).</translation>
    </message>
    <message>
        <source>%1  •  %2  •  inserts %3 × %3 mm on a %4 mm pitch</source>
        <translation>%1  •  %2  •  inserts de %3 × %3 mm au pas de %4 mm</translation>
    </message>
    <message>
        <source>(settings not saved)</source>
        <translation>(réglages non enregistrés)</translation>
    </message>
    <message>
        <source>was not made: </source>
        <translation>n&apos;a pas été créé&#xa0;: </translation>
    </message>
    <message>
        <source>Key legends: %1</source>
        <translation>Étiquettes des touches&#xa0;: %1</translation>
    </message>
    <message>
        <source>could not be drawn</source>
        <translation>n&apos;a pas pu être dessiné</translation>
    </message>
    <message>
        <source>was not made: the keys do not fit on an A4 page</source>
        <translation>n&apos;a pas été créé&#xa0;: les touches ne tiennent pas sur une page A4</translation>
    </message>
</context>
<context>
    <name>LegendSheetDialog</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Save the legend sheet</source>
        <translation>Enregistrer la planche d&apos;étiquettes</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print legend sheet</source>
        <translation>Imprimer la planche d&apos;étiquettes</translation>
    </message>
    <message>
        <source>One square per key, 8 rows of 5 as on the keyboard, each the size of the paper insert under the keycap. Keys without a legend show their caption in grey. Print at 100% (no &quot;fit to page&quot;) so the squares keep their size.</source>
        <translation>Un carré par touche, 8 rangées de 5 comme sur le clavier, chacun de la taille de l&apos;insert en papier sous le capuchon. Les touches sans étiquette montrent leur affectation en gris. Imprimez à 100 % (sans «&#xa0;ajuster à la page&#xa0;») pour que les carrés gardent leur taille.</translation>
    </message>
    <message>
        <source>&amp;Insert size (square):</source>
        <translation>Taille de l&apos;&amp;insert (carré)&#xa0;:</translation>
    </message>
    <message>
        <source>Key &amp;pitch:</source>
        <translation>&amp;Pas des touches&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Save as PDF...</source>
        <translation>&amp;Enregistrer en PDF...</translation>
    </message>
    <message>
        <source>P&amp;rint...</source>
        <translation>Imp&amp;rimer...</translation>
    </message>
    <message>
        <source>The legend sheet could not be saved.</source>
        <translation>La planche d&apos;étiquettes n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>The legend sheet was saved to %1.</source>
        <translation>La planche d&apos;étiquettes a été enregistrée dans %1.</translation>
    </message>
    <message>
        <source>The printer could not be started; nothing was printed.</source>
        <translation>L&apos;imprimante n&apos;a pas pu être démarrée&#xa0;; rien n&apos;a été imprimé.</translation>
    </message>
    <message>
        <source>The legend sheet needs %1 x %2 mm inside the page margins; choose a larger paper size. Nothing was printed.</source>
        <translation>La planche d&apos;étiquettes a besoin de %1 x %2 mm à l&apos;intérieur des marges&#xa0;; choisissez un format de papier plus grand. Rien n&apos;a été imprimé.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>LMVX63 Utility VER1.26</source>
        <translation>LMVX63 Utility VER1.26</translation>
    </message>
    <message>
        <source>KEY LOCK</source>
        <translation>SERRURE</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;ReadFile</source>
        <translation>&amp;Lire fichier</translation>
    </message>
    <message>
        <source>&amp;WriteFile</source>
        <translation>Écrire &amp;fichier</translation>
    </message>
    <message>
        <source>ReadFrom&amp;Device</source>
        <translation>Lire le &amp;clavier</translation>
    </message>
    <message>
        <source>&amp;TestKey</source>
        <translation>&amp;Test touches</translation>
    </message>
    <message>
        <source>&amp;MsrSetting</source>
        <translation>Lecteu&amp;r</translation>
    </message>
    <message>
        <source>&amp;BeepSet</source>
        <translation>&amp;Bip</translation>
    </message>
    <message>
        <source>&amp;ReadAll</source>
        <translation>Tout &amp;lire</translation>
    </message>
    <message>
        <source>&amp;ProgramAll</source>
        <translation>Tout &amp;programmer</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À propo&amp;s</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Key Define</source>
        <translation>Définir la touche</translation>
    </message>
    <message>
        <source>&amp;SingleKeydefine</source>
        <translation>Définir une touche &amp;simple</translation>
    </message>
    <message>
        <source>S&amp;tringKeydefine</source>
        <translation>Définir une c&amp;haîne</translation>
    </message>
    <message>
        <source>Key Lock Define</source>
        <translation>Définir la serrure</translation>
    </message>
    <message>
        <source>&amp;KeyLockDefine</source>
        <translation>Définir la &amp;serrure</translation>
    </message>
    <message>
        <source>cp</source>
        <translation>cp</translation>
    </message>
    <message>
        <source>&amp;CopySetting</source>
        <translation>&amp;Copier le réglage</translation>
    </message>
    <message>
        <source>&amp;PasteSetting</source>
        <translation>C&amp;oller le réglage</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Read Setting From File</source>
        <translation>Lire les réglages depuis un fichier</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Write Setting To File</source>
        <translation>Écrire les réglages dans un fichier</translation>
    </message>
    <message>
        <source>ReadKB</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Prog KB</source>
        <translation>Écrire</translation>
    </message>
    <message>
        <source>Program Key</source>
        <translation>Programmer les touches</translation>
    </message>
    <message>
        <source>Test Key</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>The settings have changes that are not saved to a file, and this command replaces them.</source>
        <translation>Les réglages ont des modifications qui ne sont enregistrées dans aucun fichier, et cette commande les remplace.</translation>
    </message>
    <message>
        <source>The settings file could not be loaded; nothing was changed.</source>
        <translation>Le fichier de réglages n&apos;a pas pu être chargé&#xa0;; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Want To Over Write This File?</source>
        <translation>Écraser ce fichier&#xa0;?</translation>
    </message>
    <message>
        <source>SaveFile</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>The settings were saved, but their legends could not be.</source>
        <translation>Les réglages ont été enregistrés, mais pas leurs étiquettes.</translation>
    </message>
    <message>
        <source>Programming KB</source>
        <translation>Programmation clavier</translation>
    </message>
    <message>
        <source>Programming Settings</source>
        <translation>Envoi des réglages</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>&amp;Legends</source>
        <translation>Étiq&amp;uettes</translation>
    </message>
    <message>
        <source>&amp;Show legends</source>
        <translation>&amp;Afficher les étiquettes</translation>
    </message>
    <message>
        <source>&amp;Print legend sheet...</source>
        <translation>&amp;Imprimer la planche d&apos;étiquettes...</translation>
    </message>
    <message>
        <source>&amp;Legend...</source>
        <translation>É&amp;tiquette...</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Touche %1</translation>
    </message>
    <message>
        <source>Key lock %1</source>
        <translation>Serrure %1</translation>
    </message>
    <message>
        <source>Key-lock position %1 (%2)</source>
        <translation>La position %1 de la serrure (%2)</translation>
    </message>
    <message>
        <source>Legend of key %1</source>
        <translation>Étiquette de la touche %1</translation>
    </message>
    <message>
        <source>Legend of key-lock position %1 (%2)</source>
        <translation>Étiquette de la position %1 de la serrure (%2)</translation>
    </message>
    <message>
        <source> legend sheet.pdf</source>
        <translation> planche d&apos;étiquettes.pdf</translation>
    </message>
    <message>
        <source>No VX63 keyboard is attached to this computer: connect it by USB, then start the program again.</source>
        <translation>Aucun clavier VX63 n&apos;est branché sur cet ordinateur&#xa0;: branchez-le en USB, puis relancez le programme.</translation>
    </message>
    <message>
        <source>Can&apos;t Find H27 VX63 keyboard </source>
        <translation>Clavier H27 VX63 introuvable </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Try the program with the simulated keyboard instead? It answers as a VX63 keyboard does, so every window can be tried; nothing reaches a real keyboard.</source>
        <translation>Essayer plutôt le programme avec le clavier simulé&#xa0;? Il répond comme un clavier VX63, chaque fenêtre peut donc être essayée&#xa0;; rien n&apos;atteint un vrai clavier.</translation>
    </message>
    <message>
        <source>The device found is a VX63 card reader, and this build has no card reader settings window.</source>
        <translation>L&apos;appareil trouvé est un lecteur de cartes VX63, et cette version du programme n&apos;a pas de fenêtre de réglage du lecteur.</translation>
    </message>
    <message>
        <source>The key tables could not be loaded, so the program cannot start.</source>
        <translation>Les tables de touches n&apos;ont pas pu être chargées&#xa0;; le programme ne peut donc pas démarrer.</translation>
    </message>
    <message>
        <source>Read Back Device Settings From Keyboard?</source>
        <translation>Relire les réglages de l&apos;appareil depuis le clavier&#xa0;?</translation>
    </message>
    <message>
        <source>LMVX63USB</source>
        <translation>LMVX63USB</translation>
    </message>
    <message>
        <source>The default key settings could not be loaded, so the program cannot start.</source>
        <translation>La configuration des touches par défaut n&apos;a pas pu être chargée&#xa0;; le programme ne peut donc pas démarrer.</translation>
    </message>
    <message>
        <source>Want to save setting to file?</source>
        <translation>Enregistrer les réglages dans un fichier&#xa0;?</translation>
    </message>
    <message>
        <source>Save the changes to a file first?</source>
        <translation>Enregistrer d&apos;abord les modifications dans un fichier&#xa0;?</translation>
    </message>
    <message>
        <source>The settings file was loaded, but it holds a volume the keyboard does not take:</source>
        <translation>Le fichier de réglages a été chargé, mais il contient un volume que le clavier n&apos;accepte pas&#xa0;:</translation>
    </message>
    <message>
        <source>Key %1</source>
        <comment>the subject of the legend dialog&apos;s first sentence</comment>
        <translation>La touche %1</translation>
    </message>
    <message>
        <source>legends.pdf</source>
        <translation>planche d&apos;étiquettes.pdf</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>The command did not reach the VX63 keyboard.</source>
        <translation>La commande n&apos;a pas atteint le clavier VX63.</translation>
    </message>
    <message>
        <source>It is restarting after taking its card reader defaults; try again when the waiting window has closed.</source>
        <translation>Il redémarre après avoir repris les réglages par défaut de son lecteur de cartes&#xa0;; réessayez quand la fenêtre d&apos;attente sera fermée.</translation>
    </message>
    <message>
        <source>It does not answer; check its cable, then try again.</source>
        <translation>Il ne répond pas&#xa0;; vérifiez son câble, puis réessayez.</translation>
    </message>
    <message>
        <source>The VX63 keyboard stopped answering: three commands in a row got no answer, so the rest of this task was not sent.<byte value="xd"/>Check the keyboard and its cable, then try again.</source>
        <translation>Le clavier VX63 ne répond plus&#xa0;: trois commandes de suite sont restées sans réponse, le reste de cette opération n&apos;a donc pas été envoyé.<byte value="xd"/>Vérifiez le clavier et son câble, puis réessayez.</translation>
    </message>
    <message>
        <source>Bad Acknowledge</source>
        <translation>Mauvais acquittement</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>The VX63 keyboard was disconnected.<byte value="xd"/>Connect it again and restart the program; the configuration shown is kept until you close it.</source>
        <translation>Le clavier VX63 a été débranché.<byte value="xd"/>Rebranchez-le et redémarrez le programme&#xa0;; la configuration affichée est conservée jusqu&apos;à sa fermeture.</translation>
    </message>
    <message>
        <source>Set Single Key  OK</source>
        <translation>Touche simple définie  OK</translation>
    </message>
    <message>
        <source>Set String Define OK</source>
        <translation>Chaîne définie OK</translation>
    </message>
    <message>
        <source>Set Key Lock Define OK</source>
        <translation>Serrure définie OK</translation>
    </message>
    <message>
        <source>The settings could not be saved to the default settings file.</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés dans le fichier de réglages par défaut.</translation>
    </message>
    <message>
        <source>Key-lock positions 5 and 6 were not sent: the keyboard cannot be asked what it holds there, and no settings file has given them, so it keeps its own. To program them, load a settings file that holds them and program again.</source>
        <translation>Les positions 5 et 6 de la serrure n&apos;ont pas été envoyées&#xa0;: on ne peut pas demander au clavier ce qu&apos;il y contient, et aucun fichier de réglages ne les a fournies&#xa0;; il garde donc les siennes. Pour les programmer, chargez un fichier de réglages qui les contient et programmez à nouveau.</translation>
    </message>
    <message>
        <source>The card reader settings, preambles, postambles and volumes were not sent: they were never read from the keyboard nor loaded from a settings file, so the keyboard keeps its own. To program them, read the keyboard back or load a settings file first.</source>
        <translation>Les réglages du lecteur de cartes, les préambules, les postambules et les volumes n&apos;ont pas été envoyés&#xa0;: ils n&apos;ont jamais été lus depuis le clavier ni chargés depuis un fichier de réglages&#xa0;; le clavier garde donc les siens. Pour les programmer, relisez d&apos;abord le clavier ou chargez un fichier de réglages.</translation>
    </message>
    <message>
        <source>Reading the Settings</source>
        <translation>Lecture des réglages</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the key is kept in this configuration only; program it later with Prog KB.</source>
        <translation>Le clavier VX63 n&apos;est pas connecté&#xa0;: la touche est gardée dans cette configuration seulement&#xa0;; programmez-la plus tard avec «&#xa0;Écrire&#xa0;».</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the setting was not sent.</source>
        <translation>Le clavier VX63 n&apos;est pas connecté&#xa0;: le réglage n&apos;a pas été envoyé.</translation>
    </message>
    <message>
        <source>No Data To Paste!</source>
        <translation>Aucune donnée à coller&#xa0;!</translation>
    </message>
    <message>
        <source>Wrong format input! </source>
        <translation>Format de saisie incorrect&#xa0;! </translation>
    </message>
    <message>
        <source>Please enter digit(0-9), or letters(a,b...y,z).</source>
        <translation>Saisissez des chiffres (0-9) ou des lettres (a, b ... y, z).</translation>
    </message>
    <message>
        <source>Warmming</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Wrong input! </source>
        <translation>Saisie incorrecte&#xa0;! </translation>
    </message>
    <message>
        <source>Please enter no more than %1 digits or letters!</source>
        <translation>Saisissez au plus %1 chiffres ou lettres&#xa0;!</translation>
    </message>
    <message>
        <source>Warnning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>the buzzer volume is %1 and the key-beep volume is %2, and volumes run from %3 to %4</source>
        <translation>le volume du buzzer est de %1 et celui du bip de touche de %2, et les volumes vont de %3 à %4</translation>
    </message>
    <message>
        <source>the buzzer volume is %1, and volumes run from %2 to %3</source>
        <translation>le volume du buzzer est de %1, et les volumes vont de %2 à %3</translation>
    </message>
    <message>
        <source>the key-beep volume is %1, and volumes run from %2 to %3</source>
        <translation>le volume du bip de touche est de %1, et les volumes vont de %2 à %3</translation>
    </message>
</context>
<context>
    <name>SimulatedKeyboardWindow</name>
    <message>
        <source>Simulated VX63</source>
        <translation>VX63 simulé</translation>
    </message>
    <message>
        <source>Key lock</source>
        <translation>Serrure</translation>
    </message>
    <message>
        <source>Key test running: key presses are sent.</source>
        <translation>Test des touches en cours&#xa0;: les appuis sont envoyés.</translation>
    </message>
    <message>
        <source>Key presses are sent only while the key test runs.</source>
        <translation>Les appuis ne sont envoyés que pendant le test des touches.</translation>
    </message>
    <message>
        <source>Simulated card reader</source>
        <translation>Lecteur de cartes simulé</translation>
    </message>
    <message>
        <source>Swipe a test card</source>
        <translation>Passer une carte de test</translation>
    </message>
    <message>
        <source>Typed by the reader, with the settings it holds:</source>
        <translation>Saisi par le lecteur, avec les réglages qu&apos;il contient&#xa0;:</translation>
    </message>
    <message>
        <source>Typed by the reader for &quot;%1&quot;, with the settings it holds:</source>
        <translation>Saisi par le lecteur pour «&#xa0;%1&#xa0;», avec les réglages qu&apos;il contient&#xa0;:</translation>
    </message>
</context>
<context>
    <name>SingleChoiceEditor</name>
    <message>
        <source>Setting Key</source>
        <translation>Touche choisie</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>Envoyer tout de suite</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>Sera envoyé par «&#xa0;Tout programmer&#xa0;»</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No input</source>
        <translation>Aucune saisie</translation>
    </message>
</context>
<context>
    <name>SingleKeyEditor</name>
    <message>
        <source>KeyBoardSingle</source>
        <translation>Touche simple</translation>
    </message>
    <message>
        <source>KeyBoard SingleKey Define</source>
        <translation>Définir une touche simple</translation>
    </message>
</context>
<context>
    <name>StringKeyEditor</name>
    <message>
        <source>SetKeyBoardString</source>
        <translation>Chaîne de touches</translation>
    </message>
    <message>
        <source>KeyBoard String Define </source>
        <translation>Définir une chaîne</translation>
    </message>
    <message>
        <source>Setting Key String</source>
        <translation>Chaîne choisie</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>CORRIGER</translation>
    </message>
    <message>
        <source>CLS</source>
        <translation>EFFACER</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>Sera envoyé par «&#xa0;Tout programmer&#xa0;»</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>Envoyer tout de suite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Not Do Anything</source>
        <translation>Ne rien faire</translation>
    </message>
    <message>
        <source>Over 16 keys</source>
        <translation>Plus de 16 touches</translation>
    </message>
    <message>
        <source>error input</source>
        <translation>Saisie erronée</translation>
    </message>
</context>
<context>
    <name>SwipePreview</name>
    <message>
        <source>&quot;%1&quot; is left out: &quot;Msr Pre/Postamble Set&quot; would refuse its text.</source>
        <translation>«&#xa0;%1&#xa0;» est omis&#xa0;: «&#xa0;Envoyer pré/postamb.&#xa0;» refuserait son texte.</translation>
    </message>
    <message>
        <source>No enabled track is on this card. Whether the reader then types anything is not known.</source>
        <translation>Aucune piste activée n&apos;est sur cette carte. On ne sait pas si le lecteur saisit alors quelque chose.</translation>
    </message>
    <message>
        <source>Left out, as what they change in the typed text is not known: &quot;%1&quot; and &quot;%2&quot;. Beeps are not shown.</source>
        <translation>Omis, car on ne sait pas ce qu&apos;ils changent au texte saisi&#xa0;: «&#xa0;%1&#xa0;» et «&#xa0;%2&#xa0;». Les bips ne sont pas montrés.</translation>
    </message>
    <message>
        <source>Track %1 is not on this card. Whether the reader then types its preamble and postamble is not known: they are left out.</source>
        <translation>La piste %1 n&apos;est pas sur cette carte. On ne sait pas si le lecteur saisit alors son préambule et son postambule&#xa0;: ils sont omis.</translation>
    </message>
    <message>
        <source>Tracks %1 and %2 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>Les pistes %1 et %2 ne sont pas sur cette carte. On ne sait pas si le lecteur saisit alors leurs préambules et postambules&#xa0;: ils sont omis.</translation>
    </message>
    <message>
        <source>Tracks %1, %2 and %3 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>Les pistes %1, %2 et %3 ne sont pas sur cette carte. On ne sait pas si le lecteur saisit alors leurs préambules et postambules&#xa0;: ils sont omis.</translation>
    </message>
    <message>
        <source>Every track is off (&quot;%1&quot;, &quot;%2&quot;, &quot;%3&quot;). Whether the reader then types anything is not known.</source>
        <translation>Toutes les pistes sont désactivées («&#xa0;%1&#xa0;», «&#xa0;%2&#xa0;», «&#xa0;%3&#xa0;»). On ne sait pas si le lecteur saisit alors quelque chose.</translation>
    </message>
</context>
<context>
    <name>SwipePreviewWindow</name>
    <message>
        <source>Preview a swipe</source>
        <translation>Aperçu d&apos;un passage de carte</translation>
    </message>
    <message>
        <source>&amp;Test card:</source>
        <translation>Carte de &amp;test&#xa0;:</translation>
    </message>
    <message>
        <source>Typed by the card reader</source>
        <translation>Saisi par le lecteur de cartes</translation>
    </message>
    <message>
        <source>What the card reader would type for the test card with the settings in effect: each ticked field as it stands in the card reader window, the other fields as kept in memory. Nothing is sent.</source>
        <translation>Ce que le lecteur de cartes saisirait pour la carte de test avec les réglages en vigueur&#xa0;: chaque champ coché tel qu&apos;il est dans la fenêtre du lecteur, les autres champs tels qu&apos;ils sont gardés en mémoire. Rien n&apos;est envoyé.</translation>
    </message>
</context>
<context>
    <name>TestCard</name>
    <message>
        <source>Tracks 1, 2 and 3</source>
        <translation>Pistes 1, 2 et 3</translation>
    </message>
    <message>
        <source>Tracks 1 and 2, no track 3</source>
        <translation>Pistes 1 et 2, sans piste 3</translation>
    </message>
    <message>
        <source>Track 2 only</source>
        <translation>Piste 2 seulement</translation>
    </message>
</context>
<context>
    <name>WaitingWindow</name>
    <message>
        <source>Reading the Settings</source>
        <translation>Lecture des réglages</translation>
    </message>
    <message>
        <source>Processing,</source>
        <translation>Traitement en cours,</translation>
    </message>
    <message>
        <source>please wait .......</source>
        <translation>patientez ....</translation>
    </message>
    <message>
        <source>Plesae don&apos;t press any key and move the mouse</source>
        <translation>Ne touchez ni au clavier ni à la souris</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The program cannot start.</source>
        <translation>Le programme ne peut pas démarrer.</translation>
    </message>
</context>
</TS>
