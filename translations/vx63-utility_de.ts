<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>About LMVX63</source>
        <translation>Über LMVX63</translation>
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
        <translation>LMVX63 Signalton</translation>
    </message>
    <message>
        <source>Beep Option Test</source>
        <translation>Signalton-Test</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Beep Options</source>
        <translation>Signalton-Optionen</translation>
    </message>
    <message>
        <source>Single Beep</source>
        <translation>Einzelner Ton</translation>
    </message>
    <message>
        <source>Beep Interval On/Off</source>
        <translation>Intervallton ein/aus</translation>
    </message>
    <message>
        <source>Beep Persist</source>
        <translation>Dauerton</translation>
    </message>
    <message>
        <source>Volume from 0 - 128</source>
        <translation>Lautstärke 0 - 128</translation>
    </message>
    <message>
        <source>Set buzzer volume</source>
        <translation>Summerlautstärke</translation>
    </message>
    <message>
        <source>Set key beep Volume</source>
        <translation>Tastenlautstärke</translation>
    </message>
    <message>
        <source>beep off</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Buzzer Volume Setting</source>
        <translation>Summer-Lautstärke</translation>
    </message>
    <message>
        <source>Beep Volume Setting</source>
        <translation>Tastenton-Lautstärke</translation>
    </message>
    <message>
        <source>Can&apos;t Over 128 </source>
        <translation>Nicht über 128 </translation>
    </message>
    <message>
        <source>The volume must be a number from 0 to 128.</source>
        <translation>Die Lautstärke muss eine Zahl von 0 bis 128 sein.</translation>
    </message>
    <message>
        <source>The buzzer volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>Die Summer-Lautstärke „%1“ ist keine Zahl von 0 bis 128; sie bleibt bei %2.</translation>
    </message>
    <message>
        <source>The key beep volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>Die Tastenton-Lautstärke „%1“ ist keine Zahl von 0 bis 128; sie bleibt bei %2.</translation>
    </message>
    <message>
        <source>The configuration holds a volume the keyboard does not take:</source>
        <translation>Die Konfiguration enthält eine Lautstärke, die die Tastatur nicht annimmt:</translation>
    </message>
    <message>
        <source>The box shows 128 instead; send it, or change it.</source>
        <translation>Das Feld zeigt stattdessen 128; senden Sie den Wert oder ändern Sie ihn.</translation>
    </message>
</context>
<context>
    <name>CardReaderWindow</name>
    <message>
        <source>Track1 Enable</source>
        <translation>Spur 1 ein</translation>
    </message>
    <message>
        <source>Track2 Enable</source>
        <translation>Spur 2 ein</translation>
    </message>
    <message>
        <source>Track3 Enable</source>
        <translation>Spur 3 ein</translation>
    </message>
    <message>
        <source>CA Driver ID</source>
        <extracomment>The reader&apos;s own name for this option, kept as it is: what it does is not known, so a translation could only guess.</extracomment>
        <translation>CA Driver ID</translation>
    </message>
    <message>
        <source>MSR SEND SS/ES</source>
        <translation>SS/ES senden</translation>
    </message>
    <message>
        <source>MSR function</source>
        <translation>MSR-Funktion</translation>
    </message>
    <message>
        <source>Beep After Good Read</source>
        <translation>Ton nach gutem Lesen</translation>
    </message>
    <message>
        <source>Error Beep</source>
        <translation>Fehlerton</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Präambel</translation>
    </message>
    <message>
        <source>Postamble</source>
        <translation>Postambel</translation>
    </message>
    <message>
        <source>Track1 Preamble</source>
        <translation>Spur1-Präambel</translation>
    </message>
    <message>
        <source>Track1 Postamble</source>
        <translation>Spur1-Postambel</translation>
    </message>
    <message>
        <source>Track2 Preamble</source>
        <translation>Spur2-Präambel</translation>
    </message>
    <message>
        <source>Track2 Postamble</source>
        <translation>Spur2-Postambel</translation>
    </message>
    <message>
        <source>Track3 Preamble</source>
        <translation>Spur3-Präambel</translation>
    </message>
    <message>
        <source>Track3 Postamble</source>
        <translation>Spur3-Postambel</translation>
    </message>
    <message>
        <source>LMVX63 MsrSetting</source>
        <translation>LMVX63 Kartenleser</translation>
    </message>
    <message>
        <source>Read Setting</source>
        <translation>Auslesen</translation>
    </message>
    <message>
        <source>Preview a swipe...</source>
        <translation>Vorschau...</translation>
    </message>
    <message>
        <source>What the card reader would type for a test card, with the settings as they now stand in this window</source>
        <translation>Was der Kartenleser bei einer Testkarte eingeben würde, mit den Einstellungen, wie sie jetzt in diesem Fenster stehen</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Msr Pre/Postamble Set</source>
        <translation>Prä-/Postambel senden</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Sends the ticked fields and the track options to the card reader now, and keeps them in memory</source>
        <translation>Sendet die angehakten Felder und die Spuroptionen jetzt an den Kartenleser und behält sie im Speicher</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory, for &quot;ProgramAll&quot; and &quot;WriteFile&quot;, and closes the window; nothing is sent to the card reader now</source>
        <translation>Behält die angehakten Felder und die Spurfreigaben im Speicher, für „Programmieren“ und „Datei schreiben“, und schließt das Fenster; jetzt wird nichts an den Kartenleser gesendet</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory and closes the window, which ends the program; nothing is sent to the card reader</source>
        <translation>Behält die angehakten Felder und die Spurfreigaben im Speicher und schließt das Fenster, womit das Programm endet; an den Kartenleser wird nichts gesendet</translation>
    </message>
    <message>
        <source>Track Option</source>
        <translation>Spuroptionen</translation>
    </message>
    <message>
        <source>Can&apos;t Find USB Device </source>
        <translation>USB-Gerät nicht gefunden </translation>
    </message>
    <message>
        <source>LMVX63 MSR Setting     </source>
        <translation>LMVX63 Kartenleser     </translation>
    </message>
    <message>
        <source>QS7612 USB MSR Setting utility version 1.0</source>
        <translation>QS7612 USB-Kartenleser-Einstellung Version 1.0</translation>
    </message>
    <message>
        <source>LMVX63 USB MSR Setting utility version 1.0</source>
        <translation>LMVX63 USB-Kartenleser-Einstellung Version 1.0</translation>
    </message>
    <message>
        <source>The keyboard did not come back after taking its card reader defaults.</source>
        <translation>Die Tastatur hat sich nach dem Übernehmen der Kartenleser-Standardwerte nicht zurückgemeldet.</translation>
    </message>
    <message>
        <source>Check its cable; the next command tries to open it again.</source>
        <translation>Prüfen Sie das Kabel; der nächste Befehl versucht erneut, sie zu öffnen.</translation>
    </message>
</context>
<context>
    <name>KeyEditor</name>
    <message>
        <source>Key %1</source>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>Key lock position %1 (%2)</source>
        <translation>Stellung %1 (%2)</translation>
    </message>
    <message>
        <source>an empty string</source>
        <translation>eine leere Zeichenfolge</translation>
    </message>
    <message>
        <source>Now: %1</source>
        <translation>Jetzt: %1</translation>
    </message>
</context>
<context>
    <name>KeyLockEditor</name>
    <message>
        <source>KeyBoardLock</source>
        <translation>Schlüsselschalter</translation>
    </message>
    <message>
        <source>KeyBoard Lock  Define </source>
        <translation>Schlüsselschalter definieren</translation>
    </message>
</context>
<context>
    <name>KeyTest</name>
    <message>
        <source>Key Table Match</source>
        <translation>Tastentabelle stimmt überein</translation>
    </message>
</context>
<context>
    <name>KeyTestWindow</name>
    <message>
        <source>LMVX63 Test Key Map</source>
        <translation>LMVX63 Tastentest</translation>
    </message>
    <message>
        <source>Start Test</source>
        <translation>Test starten</translation>
    </message>
    <message>
        <source>Clear </source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>Test beenden</translation>
    </message>
</context>
<context>
    <name>LegendDialog</name>
    <message>
        <source>%1 now shows &quot;%2&quot;. Name it for what it does in the shop: up to three lines of %3 characters, shown on the key with Legends &gt; Show legends and printed on the legend sheet.</source>
        <translation>%1 zeigt jetzt „%2“. Benennen Sie sie nach ihrer Aufgabe im Geschäft: bis zu drei Zeilen zu je %3 Zeichen, auf der Taste zu sehen mit Beschriftungen &gt; Beschriftungen anzeigen und auf den Beschriftungsbogen gedruckt.</translation>
    </message>
    <message>
        <source>Line &amp;%1:</source>
        <translation>Zeile &amp;%1:</translation>
    </message>
</context>
<context>
    <name>LegendSheet</name>
    <message>
        <source>The key pitch must be from %1 to %2 mm.</source>
        <translation>Der Tastenabstand muss zwischen %1 und %2 mm liegen.</translation>
    </message>
    <message>
        <source>The insert size must be from %1 mm up to the key pitch (%2 mm).</source>
        <translation>Die Einlegergröße muss zwischen %1 mm und dem Tastenabstand (%2 mm) liegen.</translation>
    </message>
    <message>
        <source>%1  •  %2  •  inserts %3 × %3 mm on a %4 mm pitch</source>
        <translation>%1  •  %2  •  Einleger %3 × %3 mm bei %4 mm Tastenabstand</translation>
    </message>
    <message>
        <source>(settings not saved)</source>
        <translation>(Einstellungen nicht gespeichert)</translation>
    </message>
    <message>
        <source>was not made: </source>
        <translation>wurde nicht erstellt: </translation>
    </message>
    <message>
        <source>Key legends: %1</source>
        <translation>Tastenbeschriftungen: %1</translation>
    </message>
    <message>
        <source>could not be drawn</source>
        <translation>konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>was not made: the keys do not fit on an A4 page</source>
        <translation>wurde nicht erstellt: Die Tasten passen nicht auf eine A4-Seite</translation>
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
        <translation>Beschriftungsbogen speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Print legend sheet</source>
        <translation>Beschriftungsbogen drucken</translation>
    </message>
    <message>
        <source>One square per key, 8 rows of 5 as on the keyboard, each the size of the paper insert under the keycap. Keys without a legend show their caption in grey. Print at 100% (no &quot;fit to page&quot;) so the squares keep their size.</source>
        <translation>Ein Quadrat je Taste, 8 Reihen zu 5 wie auf der Tastatur, jedes so groß wie der Papiereinleger unter der Tastenkappe. Tasten ohne Beschriftung zeigen ihre Belegung in Grau. Mit 100 % drucken (nicht „an Seite anpassen“), damit die Quadrate ihre Größe behalten.</translation>
    </message>
    <message>
        <source>&amp;Insert size (square):</source>
        <translation>&amp;Einlegergröße (Quadrat):</translation>
    </message>
    <message>
        <source>Key &amp;pitch:</source>
        <translation>Tasten&amp;abstand:</translation>
    </message>
    <message>
        <source>&amp;Save as PDF...</source>
        <translation>Als PDF &amp;speichern...</translation>
    </message>
    <message>
        <source>P&amp;rint...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>The legend sheet could not be saved.</source>
        <translation>Der Beschriftungsbogen konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The legend sheet was saved to %1.</source>
        <translation>Der Beschriftungsbogen wurde unter %1 gespeichert.</translation>
    </message>
    <message>
        <source>The printer could not be started; nothing was printed.</source>
        <translation>Der Drucker konnte nicht gestartet werden; es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>The legend sheet needs %1 x %2 mm inside the page margins; choose a larger paper size. Nothing was printed.</source>
        <translation>Der Beschriftungsbogen braucht %1 x %2 mm innerhalb der Seitenränder; wählen Sie ein größeres Papierformat. Es wurde nichts gedruckt.</translation>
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
        <translation>SCHLÜSSELSCHALTER</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;ReadFile</source>
        <translation>Datei &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;WriteFile</source>
        <translation>Datei &amp;schreiben</translation>
    </message>
    <message>
        <source>ReadFrom&amp;Device</source>
        <translation>Von &amp;Tastatur lesen</translation>
    </message>
    <message>
        <source>&amp;TestKey</source>
        <translation>&amp;Tastentest</translation>
    </message>
    <message>
        <source>&amp;MsrSetting</source>
        <translation>Lese&amp;r</translation>
    </message>
    <message>
        <source>&amp;BeepSet</source>
        <translation>T&amp;on</translation>
    </message>
    <message>
        <source>&amp;ReadAll</source>
        <translation>Alles &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;ProgramAll</source>
        <translation>&amp;Programmieren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Key Define</source>
        <translation>Taste definieren</translation>
    </message>
    <message>
        <source>&amp;SingleKeydefine</source>
        <translation>&amp;Einzeltaste definieren</translation>
    </message>
    <message>
        <source>S&amp;tringKeydefine</source>
        <translation>&amp;Zeichenfolge definieren</translation>
    </message>
    <message>
        <source>Key Lock Define</source>
        <translation>Schlüsselschalter definieren</translation>
    </message>
    <message>
        <source>&amp;KeyLockDefine</source>
        <translation>&amp;Schlüsselschalter definieren</translation>
    </message>
    <message>
        <source>cp</source>
        <translation>cp</translation>
    </message>
    <message>
        <source>&amp;CopySetting</source>
        <translation>Einstellung &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;PasteSetting</source>
        <translation>Einstellung ein&amp;fügen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Read Setting From File</source>
        <translation>Einstellungen aus Datei lesen</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Write Setting To File</source>
        <translation>Einstellungen in Datei schreiben</translation>
    </message>
    <message>
        <source>ReadKB</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Prog KB</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Program Key</source>
        <translation>Tasten programmieren</translation>
    </message>
    <message>
        <source>Test Key</source>
        <translation>Tastentest</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>The settings have changes that are not saved to a file, and this command replaces them.</source>
        <translation>Die Einstellungen haben Änderungen, die in keiner Datei gespeichert sind, und dieser Befehl ersetzt sie.</translation>
    </message>
    <message>
        <source>The settings file could not be loaded; nothing was changed.</source>
        <translation>Die Einstellungsdatei konnte nicht geladen werden; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Want To Over Write This File?</source>
        <translation>Diese Datei überschreiben?</translation>
    </message>
    <message>
        <source>SaveFile</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The settings were saved, but their legends could not be.</source>
        <translation>Die Einstellungen wurden gespeichert, ihre Beschriftungen aber nicht.</translation>
    </message>
    <message>
        <source>Programming KB</source>
        <translation>Tastatur programmieren</translation>
    </message>
    <message>
        <source>Programming Settings</source>
        <translation>Einstellungen senden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&amp;Legends</source>
        <translation>&amp;Beschriftung</translation>
    </message>
    <message>
        <source>&amp;Show legends</source>
        <translation>Beschriftungen &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Print legend sheet...</source>
        <translation>Beschriftungsbogen &amp;drucken...</translation>
    </message>
    <message>
        <source>&amp;Legend...</source>
        <translation>&amp;Beschriftung...</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>Key lock %1</source>
        <translation>Schlüsselschalter %1</translation>
    </message>
    <message>
        <source>Key-lock position %1 (%2)</source>
        <translation>Schlüsselschalter-Stellung %1 (%2)</translation>
    </message>
    <message>
        <source>Legend of key %1</source>
        <translation>Beschriftung von Taste %1</translation>
    </message>
    <message>
        <source>Legend of key-lock position %1 (%2)</source>
        <translation>Beschriftung der Schlüsselschalter-Stellung %1 (%2)</translation>
    </message>
    <message>
        <source> legend sheet.pdf</source>
        <translation> Beschriftungsbogen.pdf</translation>
    </message>
    <message>
        <source>No VX63 keyboard is attached to this computer: connect it by USB, then start the program again.</source>
        <translation>An diesem Computer ist keine VX63-Tastatur angeschlossen: Schließen Sie sie per USB an und starten Sie das Programm dann erneut.</translation>
    </message>
    <message>
        <source>Can&apos;t Find H27 VX63 keyboard </source>
        <translation>H27-VX63-Tastatur nicht gefunden </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Try the program with the simulated keyboard instead? It answers as a VX63 keyboard does, so every window can be tried; nothing reaches a real keyboard.</source>
        <translation>Stattdessen das Programm mit der simulierten Tastatur ausprobieren? Sie antwortet wie eine VX63-Tastatur, sodass sich jedes Fenster ausprobieren lässt; nichts erreicht eine echte Tastatur.</translation>
    </message>
    <message>
        <source>The device found is a VX63 card reader, and this build has no card reader settings window.</source>
        <translation>Das gefundene Gerät ist ein VX63-Kartenleser, und diese Programmversion hat kein Einstellungsfenster für den Kartenleser.</translation>
    </message>
    <message>
        <source>The key tables could not be loaded, so the program cannot start.</source>
        <translation>Die Tastentabellen konnten nicht geladen werden, daher kann das Programm nicht starten.</translation>
    </message>
    <message>
        <source>Read Back Device Settings From Keyboard?</source>
        <translation>Geräteeinstellungen von der Tastatur zurücklesen?</translation>
    </message>
    <message>
        <source>LMVX63USB</source>
        <translation>LMVX63USB</translation>
    </message>
    <message>
        <source>The default key settings could not be loaded, so the program cannot start.</source>
        <translation>Die Standard-Tastenbelegung konnte nicht geladen werden, daher kann das Programm nicht starten.</translation>
    </message>
    <message>
        <source>Want to save setting to file?</source>
        <translation>Einstellungen in einer Datei speichern?</translation>
    </message>
    <message>
        <source>Save the changes to a file first?</source>
        <translation>Die Änderungen zuerst in einer Datei speichern?</translation>
    </message>
    <message>
        <source>The settings file was loaded, but it holds a volume the keyboard does not take:</source>
        <translation>Die Einstellungsdatei wurde geladen, enthält aber eine Lautstärke, die die Tastatur nicht annimmt:</translation>
    </message>
    <message>
        <source>Key %1</source>
        <comment>the subject of the legend dialog&apos;s first sentence</comment>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>legends.pdf</source>
        <translation>Beschriftungsbogen.pdf</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>The command did not reach the VX63 keyboard.</source>
        <translation>Der Befehl hat die VX63-Tastatur nicht erreicht.</translation>
    </message>
    <message>
        <source>It is restarting after taking its card reader defaults; try again when the waiting window has closed.</source>
        <translation>Sie startet neu, nachdem sie die Standardwerte ihres Kartenlesers übernommen hat; versuchen Sie es erneut, wenn das Wartefenster geschlossen ist.</translation>
    </message>
    <message>
        <source>It does not answer; check its cable, then try again.</source>
        <translation>Sie antwortet nicht; prüfen Sie das Kabel und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The VX63 keyboard stopped answering: three commands in a row got no answer, so the rest of this task was not sent.<byte value="xd"/>Check the keyboard and its cable, then try again.</source>
        <translation>Die VX63-Tastatur antwortet nicht mehr: Drei Befehle nacheinander blieben ohne Antwort, daher wurde der Rest dieses Vorgangs nicht gesendet.<byte value="xd"/>Prüfen Sie die Tastatur und ihr Kabel und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Bad Acknowledge</source>
        <translation>Ungültige Quittung</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>The VX63 keyboard was disconnected.<byte value="xd"/>Connect it again and restart the program; the configuration shown is kept until you close it.</source>
        <translation>Die VX63-Tastatur wurde getrennt.<byte value="xd"/>Schließen Sie sie wieder an und starten Sie das Programm neu; die angezeigte Konfiguration bleibt erhalten, bis Sie es schließen.</translation>
    </message>
    <message>
        <source>Set Single Key  OK</source>
        <translation>Einzeltaste gesetzt  OK</translation>
    </message>
    <message>
        <source>Set String Define OK</source>
        <translation>Zeichenfolge gesetzt OK</translation>
    </message>
    <message>
        <source>Set Key Lock Define OK</source>
        <translation>Schlüsselschalter gesetzt OK</translation>
    </message>
    <message>
        <source>The settings could not be saved to the default settings file.</source>
        <translation>Die Einstellungen konnten nicht in der Standard-Einstellungsdatei gespeichert werden.</translation>
    </message>
    <message>
        <source>Key-lock positions 5 and 6 were not sent: the keyboard cannot be asked what it holds there, and no settings file has given them, so it keeps its own. To program them, load a settings file that holds them and program again.</source>
        <translation>Die Schlüsselschalter-Stellungen 5 und 6 wurden nicht gesendet: Die Tastatur kann nicht gefragt werden, was sie dort hat, und keine Einstellungsdatei hat sie vorgegeben, daher behält sie ihre eigenen. Um sie zu programmieren, laden Sie eine Einstellungsdatei, die sie enthält, und programmieren Sie erneut.</translation>
    </message>
    <message>
        <source>The card reader settings, preambles, postambles and volumes were not sent: they were never read from the keyboard nor loaded from a settings file, so the keyboard keeps its own. To program them, read the keyboard back or load a settings file first.</source>
        <translation>Die Kartenleser-Einstellungen, Prä- und Postambeln und Lautstärken wurden nicht gesendet: Sie wurden weder von der Tastatur gelesen noch aus einer Einstellungsdatei geladen, daher behält die Tastatur ihre eigenen. Um sie zu programmieren, lesen Sie zuerst die Tastatur zurück oder laden Sie eine Einstellungsdatei.</translation>
    </message>
    <message>
        <source>Reading the Settings</source>
        <translation>Einstellungen lesen</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the key is kept in this configuration only; program it later with Prog KB.</source>
        <translation>Die VX63-Tastatur ist nicht angeschlossen: Die Taste wird nur in dieser Konfiguration gespeichert; programmieren Sie sie später mit „Senden“.</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the setting was not sent.</source>
        <translation>Die VX63-Tastatur ist nicht angeschlossen: Die Einstellung wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>No Data To Paste!</source>
        <translation>Keine Daten zum Einfügen!</translation>
    </message>
    <message>
        <source>Wrong format input! </source>
        <translation>Falsches Eingabeformat! </translation>
    </message>
    <message>
        <source>Please enter digit(0-9), or letters(a,b...y,z).</source>
        <translation>Bitte Ziffern (0-9) oder Buchstaben (a, b ... y, z) eingeben.</translation>
    </message>
    <message>
        <source>Warmming</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Wrong input! </source>
        <translation>Falsche Eingabe! </translation>
    </message>
    <message>
        <source>Please enter no more than %1 digits or letters!</source>
        <translation>Bitte höchstens %1 Ziffern oder Buchstaben eingeben!</translation>
    </message>
    <message>
        <source>Warnning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>the buzzer volume is %1 and the key-beep volume is %2, and volumes run from %3 to %4</source>
        <translation>die Summer-Lautstärke ist %1 und die Tastenton-Lautstärke %2, und Lautstärken reichen von %3 bis %4</translation>
    </message>
    <message>
        <source>the buzzer volume is %1, and volumes run from %2 to %3</source>
        <translation>die Summer-Lautstärke ist %1, und Lautstärken reichen von %2 bis %3</translation>
    </message>
    <message>
        <source>the key-beep volume is %1, and volumes run from %2 to %3</source>
        <translation>die Tastenton-Lautstärke ist %1, und Lautstärken reichen von %2 bis %3</translation>
    </message>
</context>
<context>
    <name>SimulatedKeyboardWindow</name>
    <message>
        <source>Simulated VX63</source>
        <translation>Simulierte VX63</translation>
    </message>
    <message>
        <source>Key lock</source>
        <translation>Schlüsselschalter</translation>
    </message>
    <message>
        <source>Key test running: key presses are sent.</source>
        <translation>Tastentest läuft: Tastendrücke werden gesendet.</translation>
    </message>
    <message>
        <source>Key presses are sent only while the key test runs.</source>
        <translation>Tastendrücke werden nur während des Tastentests gesendet.</translation>
    </message>
    <message>
        <source>Simulated card reader</source>
        <translation>Simulierter Kartenleser</translation>
    </message>
    <message>
        <source>Swipe a test card</source>
        <translation>Testkarte durchziehen</translation>
    </message>
    <message>
        <source>Typed by the reader, with the settings it holds:</source>
        <translation>Vom Leser eingegeben, mit seinen gespeicherten Einstellungen:</translation>
    </message>
    <message>
        <source>Typed by the reader for &quot;%1&quot;, with the settings it holds:</source>
        <translation>Vom Leser für „%1“ eingegeben, mit seinen gespeicherten Einstellungen:</translation>
    </message>
</context>
<context>
    <name>SingleChoiceEditor</name>
    <message>
        <source>Setting Key</source>
        <translation>Eingestellte Taste</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>Sofort setzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>Wird mit „Programmieren“ gesetzt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No input</source>
        <translation>Keine Eingabe</translation>
    </message>
</context>
<context>
    <name>SingleKeyEditor</name>
    <message>
        <source>KeyBoardSingle</source>
        <translation>Einzeltaste</translation>
    </message>
    <message>
        <source>KeyBoard SingleKey Define</source>
        <translation>Einzeltaste definieren</translation>
    </message>
</context>
<context>
    <name>StringKeyEditor</name>
    <message>
        <source>SetKeyBoardString</source>
        <translation>Zeichenfolge</translation>
    </message>
    <message>
        <source>KeyBoard String Define </source>
        <translation>Zeichenfolge definieren</translation>
    </message>
    <message>
        <source>Setting Key String</source>
        <translation>Eingestellte Zeichenfolge</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>KORREKTUR</translation>
    </message>
    <message>
        <source>CLS</source>
        <translation>LÖSCHEN</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>Wird mit „Programmieren“ gesetzt</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>Sofort setzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Not Do Anything</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Over 16 keys</source>
        <translation>Mehr als 16 Tasten</translation>
    </message>
    <message>
        <source>error input</source>
        <translation>Fehlerhafte Eingabe</translation>
    </message>
</context>
<context>
    <name>SwipePreview</name>
    <message>
        <source>&quot;%1&quot; is left out: &quot;Msr Pre/Postamble Set&quot; would refuse its text.</source>
        <translation>„%1“ wird weggelassen: „Prä-/Postambel senden“ würde seinen Text ablehnen.</translation>
    </message>
    <message>
        <source>No enabled track is on this card. Whether the reader then types anything is not known.</source>
        <translation>Auf dieser Karte ist keine freigegebene Spur. Ob der Leser dann etwas eingibt, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>Left out, as what they change in the typed text is not known: &quot;%1&quot; and &quot;%2&quot;. Beeps are not shown.</source>
        <translation>Weggelassen, da nicht bekannt ist, was sie am eingegebenen Text ändern: „%1“ und „%2“. Signaltöne werden nicht gezeigt.</translation>
    </message>
    <message>
        <source>Track %1 is not on this card. Whether the reader then types its preamble and postamble is not known: they are left out.</source>
        <translation>Spur %1 ist nicht auf dieser Karte. Ob der Leser dann ihre Prä- und Postambel eingibt, ist nicht bekannt: Sie werden weggelassen.</translation>
    </message>
    <message>
        <source>Tracks %1 and %2 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>Die Spuren %1 und %2 sind nicht auf dieser Karte. Ob der Leser dann ihre Prä- und Postambeln eingibt, ist nicht bekannt: Sie werden weggelassen.</translation>
    </message>
    <message>
        <source>Tracks %1, %2 and %3 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>Die Spuren %1, %2 und %3 sind nicht auf dieser Karte. Ob der Leser dann ihre Prä- und Postambeln eingibt, ist nicht bekannt: Sie werden weggelassen.</translation>
    </message>
    <message>
        <source>Every track is off (&quot;%1&quot;, &quot;%2&quot;, &quot;%3&quot;). Whether the reader then types anything is not known.</source>
        <translation>Alle Spuren sind aus („%1“, „%2“, „%3“). Ob der Leser dann etwas eingibt, ist nicht bekannt.</translation>
    </message>
</context>
<context>
    <name>SwipePreviewWindow</name>
    <message>
        <source>Preview a swipe</source>
        <translation>Vorschau: Karte durchziehen</translation>
    </message>
    <message>
        <source>&amp;Test card:</source>
        <translation>&amp;Testkarte:</translation>
    </message>
    <message>
        <source>Typed by the card reader</source>
        <translation>Vom Kartenleser eingegeben</translation>
    </message>
    <message>
        <source>What the card reader would type for the test card with the settings in effect: each ticked field as it stands in the card reader window, the other fields as kept in memory. Nothing is sent.</source>
        <translation>Was der Kartenleser für die Testkarte mit den wirksamen Einstellungen eingeben würde: jedes angehakte Feld, wie es im Kartenleser-Fenster steht, die anderen Felder, wie sie im Speicher stehen. Es wird nichts gesendet.</translation>
    </message>
</context>
<context>
    <name>TestCard</name>
    <message>
        <source>Tracks 1, 2 and 3</source>
        <translation>Spuren 1, 2 und 3</translation>
    </message>
    <message>
        <source>Tracks 1 and 2, no track 3</source>
        <translation>Spuren 1 und 2, keine Spur 3</translation>
    </message>
    <message>
        <source>Track 2 only</source>
        <translation>Nur Spur 2</translation>
    </message>
</context>
<context>
    <name>WaitingWindow</name>
    <message>
        <source>Reading the Settings</source>
        <translation>Einstellungen lesen</translation>
    </message>
    <message>
        <source>Processing,</source>
        <translation>Verarbeitung,</translation>
    </message>
    <message>
        <source>please wait .......</source>
        <translation>bitte warten .......</translation>
    </message>
    <message>
        <source>Plesae don&apos;t press any key and move the mouse</source>
        <translation>Bitte weder Tastatur noch Maus berühren</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The program cannot start.</source>
        <translation>Das Programm kann nicht starten.</translation>
    </message>
</context>
</TS>
