<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutBox</name>
    <message>
        <source>About LMVX63</source>
        <translation>Acerca de LMVX63</translation>
    </message>
    <message>
        <source>LMVX63 Utility</source>
        <translation>LMVX63 Utility</translation>
    </message>
    <message>
        <source>Version 1.26</source>
        <translation>Versión 1.26</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>BeepWindow</name>
    <message>
        <source>LMVX63 Beep</source>
        <translation>LMVX63 Pitido</translation>
    </message>
    <message>
        <source>Beep Option Test</source>
        <translation>Prueba de pitido</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Beep Options</source>
        <translation>Opciones de pitido</translation>
    </message>
    <message>
        <source>Single Beep</source>
        <translation>Pitido único</translation>
    </message>
    <message>
        <source>Beep Interval On/Off</source>
        <translation>Pitido intermitente</translation>
    </message>
    <message>
        <source>Beep Persist</source>
        <translation>Pitido continuo</translation>
    </message>
    <message>
        <source>Volume from 0 - 128</source>
        <translation>Volumen de 0 a 128</translation>
    </message>
    <message>
        <source>Set buzzer volume</source>
        <translation>Volumen zumbador</translation>
    </message>
    <message>
        <source>Set key beep Volume</source>
        <translation>Volumen pitido tecla</translation>
    </message>
    <message>
        <source>beep off</source>
        <translation>Apagar pitido</translation>
    </message>
    <message>
        <source>Buzzer Volume Setting</source>
        <translation>Volumen del zumbador</translation>
    </message>
    <message>
        <source>Beep Volume Setting</source>
        <translation>Volumen de las teclas</translation>
    </message>
    <message>
        <source>Can&apos;t Over 128 </source>
        <translation>No puede pasar de 128 </translation>
    </message>
    <message>
        <source>The volume must be a number from 0 to 128.</source>
        <translation>El volumen debe ser un número de 0 a 128.</translation>
    </message>
    <message>
        <source>The buzzer volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>El volumen del zumbador «%1» no es un número de 0 a 128; se queda en %2.</translation>
    </message>
    <message>
        <source>The key beep volume &quot;%1&quot; is not a number from 0 to 128; it stays %2.</source>
        <translation>El volumen de las teclas «%1» no es un número de 0 a 128; se queda en %2.</translation>
    </message>
    <message>
        <source>The configuration holds a volume the keyboard does not take:</source>
        <translation>La configuración contiene un volumen que el teclado no acepta:</translation>
    </message>
    <message>
        <source>The box shows 128 instead; send it, or change it.</source>
        <translation>El campo muestra 128 en su lugar; envíe ese valor o cámbielo.</translation>
    </message>
</context>
<context>
    <name>CardReaderWindow</name>
    <message>
        <source>Track1 Enable</source>
        <translation>Pista 1 activa</translation>
    </message>
    <message>
        <source>Track2 Enable</source>
        <translation>Pista 2 activa</translation>
    </message>
    <message>
        <source>Track3 Enable</source>
        <translation>Pista 3 activa</translation>
    </message>
    <message>
        <source>CA Driver ID</source>
        <extracomment>The reader&apos;s own name for this option, kept as it is: what it does is not known, so a translation could only guess.</extracomment>
        <translation>CA Driver ID</translation>
    </message>
    <message>
        <source>MSR SEND SS/ES</source>
        <translation>Enviar SS/ES</translation>
    </message>
    <message>
        <source>MSR function</source>
        <translation>Función MSR</translation>
    </message>
    <message>
        <source>Beep After Good Read</source>
        <translation>Pitido de lectura OK</translation>
    </message>
    <message>
        <source>Error Beep</source>
        <translation>Pitido de error</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Preámbulo</translation>
    </message>
    <message>
        <source>Postamble</source>
        <translation>Postámbulo</translation>
    </message>
    <message>
        <source>Track1 Preamble</source>
        <translation>Preámb. pista 1</translation>
    </message>
    <message>
        <source>Track1 Postamble</source>
        <translation>Postámb. pista 1</translation>
    </message>
    <message>
        <source>Track2 Preamble</source>
        <translation>Preámb. pista 2</translation>
    </message>
    <message>
        <source>Track2 Postamble</source>
        <translation>Postámb. pista 2</translation>
    </message>
    <message>
        <source>Track3 Preamble</source>
        <translation>Preámb. pista 3</translation>
    </message>
    <message>
        <source>Track3 Postamble</source>
        <translation>Postámb. pista 3</translation>
    </message>
    <message>
        <source>LMVX63 MsrSetting</source>
        <translation>LMVX63 Lector de tarjetas</translation>
    </message>
    <message>
        <source>Read Setting</source>
        <translation>Leer ajustes</translation>
    </message>
    <message>
        <source>Preview a swipe...</source>
        <translation>Vista previa...</translation>
    </message>
    <message>
        <source>What the card reader would type for a test card, with the settings as they now stand in this window</source>
        <translation>Lo que el lector de tarjetas teclearía con una tarjeta de prueba, con los ajustes tal como están ahora en esta ventana</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>Valores de fábrica</translation>
    </message>
    <message>
        <source>Msr Pre/Postamble Set</source>
        <translation>Enviar pre/postámb.</translation>
    </message>
    <message>
        <source>Save Data</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Sends the ticked fields and the track options to the card reader now, and keeps them in memory</source>
        <translation>Envía ahora los campos marcados y las opciones de pista al lector de tarjetas y los conserva en memoria</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory, for &quot;ProgramAll&quot; and &quot;WriteFile&quot;, and closes the window; nothing is sent to the card reader now</source>
        <translation>Conserva en memoria los campos marcados y la activación de las pistas, para «Programar todo» y «Escribir archivo», y cierra la ventana; ahora no se envía nada al lector de tarjetas</translation>
    </message>
    <message>
        <source>Keeps the ticked fields and the track enables in memory and closes the window, which ends the program; nothing is sent to the card reader</source>
        <translation>Conserva en memoria los campos marcados y la activación de las pistas y cierra la ventana, lo que termina el programa; no se envía nada al lector de tarjetas</translation>
    </message>
    <message>
        <source>Track Option</source>
        <translation>Opciones de pista</translation>
    </message>
    <message>
        <source>Can&apos;t Find USB Device </source>
        <translation>No se encuentra el dispositivo USB </translation>
    </message>
    <message>
        <source>LMVX63 MSR Setting     </source>
        <translation>LMVX63 Ajuste MSR     </translation>
    </message>
    <message>
        <source>QS7612 USB MSR Setting utility version 1.0</source>
        <translation>QS7612 Ajuste del lector USB, versión 1.0</translation>
    </message>
    <message>
        <source>LMVX63 USB MSR Setting utility version 1.0</source>
        <translation>LMVX63 Ajuste del lector USB, versión 1.0</translation>
    </message>
    <message>
        <source>The keyboard did not come back after taking its card reader defaults.</source>
        <translation>El teclado no ha vuelto tras recuperar los valores predeterminados de su lector de tarjetas.</translation>
    </message>
    <message>
        <source>Check its cable; the next command tries to open it again.</source>
        <translation>Compruebe el cable; la próxima orden intentará abrirlo de nuevo.</translation>
    </message>
</context>
<context>
    <name>KeyEditor</name>
    <message>
        <source>Key %1</source>
        <translation>Tecla %1</translation>
    </message>
    <message>
        <source>Key lock position %1 (%2)</source>
        <translation>Posición %1 (%2)</translation>
    </message>
    <message>
        <source>an empty string</source>
        <translation>una cadena vacía</translation>
    </message>
    <message>
        <source>Now: %1</source>
        <translation>Ahora: %1</translation>
    </message>
</context>
<context>
    <name>KeyLockEditor</name>
    <message>
        <source>KeyBoardLock</source>
        <translation>Cerradura del teclado</translation>
    </message>
    <message>
        <source>KeyBoard Lock  Define </source>
        <translation>Definir la cerradura</translation>
    </message>
</context>
<context>
    <name>KeyTest</name>
    <message>
        <source>Key Table Match</source>
        <translation>La tabla de teclas coincide</translation>
    </message>
</context>
<context>
    <name>KeyTestWindow</name>
    <message>
        <source>LMVX63 Test Key Map</source>
        <translation>LMVX63 Prueba de teclas</translation>
    </message>
    <message>
        <source>Start Test</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Clear </source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>LegendDialog</name>
    <message>
        <source>%1 now shows &quot;%2&quot;. Name it for what it does in the shop: up to three lines of %3 characters, shown on the key with Legends &gt; Show legends and printed on the legend sheet.</source>
        <translation>%1 muestra ahora «%2». Póngale un nombre según lo que hace en la tienda: hasta tres líneas de %3 caracteres, que se ven en la tecla con Rótulos &gt; Mostrar rótulos y se imprimen en la hoja de rótulos.</translation>
    </message>
    <message>
        <source>Line &amp;%1:</source>
        <translation>Línea &amp;%1:</translation>
    </message>
</context>
<context>
    <name>LegendSheet</name>
    <message>
        <source>The key pitch must be from %1 to %2 mm.</source>
        <translation>El paso de teclas debe estar entre %1 y %2 mm.</translation>
    </message>
    <message>
        <source>The insert size must be from %1 mm up to the key pitch (%2 mm).</source>
        <translation>El tamaño del inserto debe ir de %1 mm hasta el paso de teclas (%2 mm).</translation>
    </message>
    <message>
        <source>%1  •  %2  •  inserts %3 × %3 mm on a %4 mm pitch</source>
        <translation>%1  •  %2  •  insertos de %3 × %3 mm con paso de %4 mm</translation>
    </message>
    <message>
        <source>(settings not saved)</source>
        <translation>(ajustes no guardados)</translation>
    </message>
    <message>
        <source>was not made: </source>
        <translation>no se creó: </translation>
    </message>
    <message>
        <source>Key legends: %1</source>
        <translation>Rótulos de teclas: %1</translation>
    </message>
    <message>
        <source>could not be drawn</source>
        <translation>no se pudo dibujar</translation>
    </message>
    <message>
        <source>was not made: the keys do not fit on an A4 page</source>
        <translation>no se creó: las teclas no caben en una página A4</translation>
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
        <translation>Guardar la hoja de rótulos</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print legend sheet</source>
        <translation>Imprimir la hoja de rótulos</translation>
    </message>
    <message>
        <source>One square per key, 8 rows of 5 as on the keyboard, each the size of the paper insert under the keycap. Keys without a legend show their caption in grey. Print at 100% (no &quot;fit to page&quot;) so the squares keep their size.</source>
        <translation>Un cuadrado por tecla, 8 filas de 5 como en el teclado, cada uno del tamaño del inserto de papel bajo la tapa. Las teclas sin rótulo muestran su asignación en gris. Imprima al 100 % (sin «ajustar a la página») para que los cuadrados conserven su tamaño.</translation>
    </message>
    <message>
        <source>&amp;Insert size (square):</source>
        <translation>Tamaño del &amp;inserto (cuadrado):</translation>
    </message>
    <message>
        <source>Key &amp;pitch:</source>
        <translation>&amp;Paso de teclas:</translation>
    </message>
    <message>
        <source>&amp;Save as PDF...</source>
        <translation>&amp;Guardar como PDF...</translation>
    </message>
    <message>
        <source>P&amp;rint...</source>
        <translation>Imp&amp;rimir...</translation>
    </message>
    <message>
        <source>The legend sheet could not be saved.</source>
        <translation>No se pudo guardar la hoja de rótulos.</translation>
    </message>
    <message>
        <source>The legend sheet was saved to %1.</source>
        <translation>La hoja de rótulos se guardó en %1.</translation>
    </message>
    <message>
        <source>The printer could not be started; nothing was printed.</source>
        <translation>No se pudo iniciar la impresora; no se imprimió nada.</translation>
    </message>
    <message>
        <source>The legend sheet needs %1 x %2 mm inside the page margins; choose a larger paper size. Nothing was printed.</source>
        <translation>La hoja de rótulos necesita %1 x %2 mm dentro de los márgenes; elija un tamaño de papel mayor. No se imprimió nada.</translation>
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
        <translation>CERRADURA</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;ReadFile</source>
        <translation>&amp;Leer archivo</translation>
    </message>
    <message>
        <source>&amp;WriteFile</source>
        <translation>&amp;Escribir archivo</translation>
    </message>
    <message>
        <source>ReadFrom&amp;Device</source>
        <translation>Leer del &amp;teclado</translation>
    </message>
    <message>
        <source>&amp;TestKey</source>
        <translation>Probar &amp;teclas</translation>
    </message>
    <message>
        <source>&amp;MsrSetting</source>
        <translation>Lect&amp;or</translation>
    </message>
    <message>
        <source>&amp;BeepSet</source>
        <translation>P&amp;itido</translation>
    </message>
    <message>
        <source>&amp;ReadAll</source>
        <translation>&amp;Leer todo</translation>
    </message>
    <message>
        <source>&amp;ProgramAll</source>
        <translation>&amp;Programar todo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>A&amp;cerca de</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Key Define</source>
        <translation>Definir tecla</translation>
    </message>
    <message>
        <source>&amp;SingleKeydefine</source>
        <translation>Definir tecla &amp;simple</translation>
    </message>
    <message>
        <source>S&amp;tringKeydefine</source>
        <translation>Definir &amp;cadena</translation>
    </message>
    <message>
        <source>Key Lock Define</source>
        <translation>Definir cerradura</translation>
    </message>
    <message>
        <source>&amp;KeyLockDefine</source>
        <translation>&amp;Definir cerradura</translation>
    </message>
    <message>
        <source>cp</source>
        <translation>cp</translation>
    </message>
    <message>
        <source>&amp;CopySetting</source>
        <translation>&amp;Copiar ajuste</translation>
    </message>
    <message>
        <source>&amp;PasteSetting</source>
        <translation>&amp;Pegar ajuste</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Read Setting From File</source>
        <translation>Leer ajustes desde un archivo</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Write Setting To File</source>
        <translation>Escribir ajustes en un archivo</translation>
    </message>
    <message>
        <source>ReadKB</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Prog KB</source>
        <translation>Programar</translation>
    </message>
    <message>
        <source>Program Key</source>
        <translation>Programar teclas</translation>
    </message>
    <message>
        <source>Test Key</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>The settings have changes that are not saved to a file, and this command replaces them.</source>
        <translation>Los ajustes tienen cambios que no se han guardado en ningún archivo, y esta orden los sustituye.</translation>
    </message>
    <message>
        <source>The settings file could not be loaded; nothing was changed.</source>
        <translation>No se pudo cargar el archivo de ajustes; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Want To Over Write This File?</source>
        <translation>¿Sobrescribir este archivo?</translation>
    </message>
    <message>
        <source>SaveFile</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>No se pudieron guardar los ajustes.</translation>
    </message>
    <message>
        <source>The settings were saved, but their legends could not be.</source>
        <translation>Los ajustes se guardaron, pero sus rótulos no.</translation>
    </message>
    <message>
        <source>Programming KB</source>
        <translation>Programando el teclado</translation>
    </message>
    <message>
        <source>Programming Settings</source>
        <translation>Enviando los ajustes</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&amp;Legends</source>
        <translation>&amp;Rótulos</translation>
    </message>
    <message>
        <source>&amp;Show legends</source>
        <translation>&amp;Mostrar rótulos</translation>
    </message>
    <message>
        <source>&amp;Print legend sheet...</source>
        <translation>&amp;Imprimir hoja de rótulos...</translation>
    </message>
    <message>
        <source>&amp;Legend...</source>
        <translation>&amp;Rótulo...</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Tecla %1</translation>
    </message>
    <message>
        <source>Key lock %1</source>
        <translation>Cerradura %1</translation>
    </message>
    <message>
        <source>Key-lock position %1 (%2)</source>
        <translation>La posición %1 de la cerradura (%2)</translation>
    </message>
    <message>
        <source>Legend of key %1</source>
        <translation>Rótulo de la tecla %1</translation>
    </message>
    <message>
        <source>Legend of key-lock position %1 (%2)</source>
        <translation>Rótulo de la posición %1 de la cerradura (%2)</translation>
    </message>
    <message>
        <source> legend sheet.pdf</source>
        <translation> hoja de rótulos.pdf</translation>
    </message>
    <message>
        <source>No VX63 keyboard is attached to this computer: connect it by USB, then start the program again.</source>
        <translation>No hay ningún teclado VX63 conectado a este ordenador: conéctelo por USB y vuelva a iniciar el programa.</translation>
    </message>
    <message>
        <source>Can&apos;t Find H27 VX63 keyboard </source>
        <translation>No se encuentra el teclado H27 VX63 </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Try the program with the simulated keyboard instead? It answers as a VX63 keyboard does, so every window can be tried; nothing reaches a real keyboard.</source>
        <translation>¿Probar en su lugar el programa con el teclado simulado? Responde como un teclado VX63, así que se puede probar cada ventana; nada llega a un teclado real.</translation>
    </message>
    <message>
        <source>The device found is a VX63 card reader, and this build has no card reader settings window.</source>
        <translation>El dispositivo encontrado es un lector de tarjetas VX63 y esta versión del programa no tiene ventana de ajustes del lector.</translation>
    </message>
    <message>
        <source>The key tables could not be loaded, so the program cannot start.</source>
        <translation>No se pudieron cargar las tablas de teclas, así que el programa no puede iniciarse.</translation>
    </message>
    <message>
        <source>Read Back Device Settings From Keyboard?</source>
        <translation>¿Leer los ajustes del dispositivo desde el teclado?</translation>
    </message>
    <message>
        <source>LMVX63USB</source>
        <translation>LMVX63USB</translation>
    </message>
    <message>
        <source>The default key settings could not be loaded, so the program cannot start.</source>
        <translation>No se pudo cargar la configuración de teclas predeterminada, así que el programa no puede iniciarse.</translation>
    </message>
    <message>
        <source>Want to save setting to file?</source>
        <translation>¿Guardar los ajustes en un archivo?</translation>
    </message>
    <message>
        <source>Save the changes to a file first?</source>
        <translation>¿Guardar primero los cambios en un archivo?</translation>
    </message>
    <message>
        <source>The settings file was loaded, but it holds a volume the keyboard does not take:</source>
        <translation>El archivo de ajustes se cargó, pero contiene un volumen que el teclado no acepta:</translation>
    </message>
    <message>
        <source>Key %1</source>
        <comment>the subject of the legend dialog&apos;s first sentence</comment>
        <translation>La tecla %1</translation>
    </message>
    <message>
        <source>legends.pdf</source>
        <translation>hoja de rótulos.pdf</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>The command did not reach the VX63 keyboard.</source>
        <translation>La orden no llegó al teclado VX63.</translation>
    </message>
    <message>
        <source>It is restarting after taking its card reader defaults; try again when the waiting window has closed.</source>
        <translation>Se está reiniciando tras recuperar los valores predeterminados de su lector de tarjetas; vuelva a intentarlo cuando se cierre la ventana de espera.</translation>
    </message>
    <message>
        <source>It does not answer; check its cable, then try again.</source>
        <translation>No responde; compruebe el cable y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The VX63 keyboard stopped answering: three commands in a row got no answer, so the rest of this task was not sent.<byte value="xd"/>Check the keyboard and its cable, then try again.</source>
        <translation>El teclado VX63 ha dejado de responder: tres órdenes seguidas no obtuvieron respuesta, así que el resto de esta tarea no se envió.<byte value="xd"/>Compruebe el teclado y su cable y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Bad Acknowledge</source>
        <translation>Acuse de recibo incorrecto</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>The VX63 keyboard was disconnected.<byte value="xd"/>Connect it again and restart the program; the configuration shown is kept until you close it.</source>
        <translation>El teclado VX63 se ha desconectado.<byte value="xd"/>Vuelva a conectarlo y reinicie el programa; la configuración mostrada se conserva hasta que lo cierre.</translation>
    </message>
    <message>
        <source>Set Single Key  OK</source>
        <translation>Tecla simple definida  OK</translation>
    </message>
    <message>
        <source>Set String Define OK</source>
        <translation>Cadena definida OK</translation>
    </message>
    <message>
        <source>Set Key Lock Define OK</source>
        <translation>Cerradura definida OK</translation>
    </message>
    <message>
        <source>The settings could not be saved to the default settings file.</source>
        <translation>No se pudieron guardar los ajustes en el archivo de ajustes predeterminado.</translation>
    </message>
    <message>
        <source>Key-lock positions 5 and 6 were not sent: the keyboard cannot be asked what it holds there, and no settings file has given them, so it keeps its own. To program them, load a settings file that holds them and program again.</source>
        <translation>Las posiciones 5 y 6 de la cerradura no se enviaron: no se puede preguntar al teclado qué tiene en ellas y ningún archivo de ajustes las ha dado, así que conserva las suyas. Para programarlas, cargue un archivo de ajustes que las contenga y vuelva a programar.</translation>
    </message>
    <message>
        <source>The card reader settings, preambles, postambles and volumes were not sent: they were never read from the keyboard nor loaded from a settings file, so the keyboard keeps its own. To program them, read the keyboard back or load a settings file first.</source>
        <translation>Los ajustes del lector de tarjetas, los preámbulos, los postámbulos y los volúmenes no se enviaron: nunca se leyeron del teclado ni se cargaron de un archivo de ajustes, así que el teclado conserva los suyos. Para programarlos, lea primero el teclado o cargue un archivo de ajustes.</translation>
    </message>
    <message>
        <source>Reading the Settings</source>
        <translation>Leyendo los ajustes</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the key is kept in this configuration only; program it later with Prog KB.</source>
        <translation>El teclado VX63 no está conectado: la tecla solo se guarda en esta configuración; prográmela más tarde con «Programar».</translation>
    </message>
    <message>
        <source>The VX63 keyboard is not connected: the setting was not sent.</source>
        <translation>El teclado VX63 no está conectado: el ajuste no se envió.</translation>
    </message>
    <message>
        <source>No Data To Paste!</source>
        <translation>¡No hay datos para pegar!</translation>
    </message>
    <message>
        <source>Wrong format input! </source>
        <translation>¡Formato de entrada incorrecto! </translation>
    </message>
    <message>
        <source>Please enter digit(0-9), or letters(a,b...y,z).</source>
        <translation>Introduzca dígitos (0-9) o letras (a, b ... y, z).</translation>
    </message>
    <message>
        <source>Warmming</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Wrong input! </source>
        <translation>¡Entrada incorrecta! </translation>
    </message>
    <message>
        <source>Please enter no more than %1 digits or letters!</source>
        <translation>¡Introduzca como máximo %1 dígitos o letras!</translation>
    </message>
    <message>
        <source>Warnning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>the buzzer volume is %1 and the key-beep volume is %2, and volumes run from %3 to %4</source>
        <translation>el volumen del zumbador es %1 y el de las teclas %2, y los volúmenes van de %3 a %4</translation>
    </message>
    <message>
        <source>the buzzer volume is %1, and volumes run from %2 to %3</source>
        <translation>el volumen del zumbador es %1, y los volúmenes van de %2 a %3</translation>
    </message>
    <message>
        <source>the key-beep volume is %1, and volumes run from %2 to %3</source>
        <translation>el volumen de las teclas es %1, y los volúmenes van de %2 a %3</translation>
    </message>
</context>
<context>
    <name>SimulatedKeyboardWindow</name>
    <message>
        <source>Simulated VX63</source>
        <translation>VX63 simulado</translation>
    </message>
    <message>
        <source>Key lock</source>
        <translation>Cerradura</translation>
    </message>
    <message>
        <source>Key test running: key presses are sent.</source>
        <translation>Prueba de teclas en curso: se envían las pulsaciones.</translation>
    </message>
    <message>
        <source>Key presses are sent only while the key test runs.</source>
        <translation>Las pulsaciones solo se envían durante la prueba de teclas.</translation>
    </message>
    <message>
        <source>Simulated card reader</source>
        <translation>Lector de tarjetas simulado</translation>
    </message>
    <message>
        <source>Swipe a test card</source>
        <translation>Pasar una tarjeta de prueba</translation>
    </message>
    <message>
        <source>Typed by the reader, with the settings it holds:</source>
        <translation>Tecleado por el lector, con los ajustes que tiene:</translation>
    </message>
    <message>
        <source>Typed by the reader for &quot;%1&quot;, with the settings it holds:</source>
        <translation>Tecleado por el lector para «%1», con los ajustes que tiene:</translation>
    </message>
</context>
<context>
    <name>SingleChoiceEditor</name>
    <message>
        <source>Setting Key</source>
        <translation>Tecla elegida</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>Enviar ahora mismo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>Se enviará con «Programar todo»</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No input</source>
        <translation>Sin entrada</translation>
    </message>
</context>
<context>
    <name>SingleKeyEditor</name>
    <message>
        <source>KeyBoardSingle</source>
        <translation>Tecla simple</translation>
    </message>
    <message>
        <source>KeyBoard SingleKey Define</source>
        <translation>Definir una tecla simple</translation>
    </message>
</context>
<context>
    <name>StringKeyEditor</name>
    <message>
        <source>SetKeyBoardString</source>
        <translation>Cadena de teclas</translation>
    </message>
    <message>
        <source>KeyBoard String Define </source>
        <translation>Definir una cadena</translation>
    </message>
    <message>
        <source>Setting Key String</source>
        <translation>Cadena elegida</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>CORREGIR</translation>
    </message>
    <message>
        <source>CLS</source>
        <translation>BORRAR</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>When Program All Will Set It</source>
        <translation>Se enviará con «Programar todo»</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Set It Immediately</source>
        <translation>Enviar ahora mismo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Not Do Anything</source>
        <translation>No hacer nada</translation>
    </message>
    <message>
        <source>Over 16 keys</source>
        <translation>Más de 16 teclas</translation>
    </message>
    <message>
        <source>error input</source>
        <translation>Entrada errónea</translation>
    </message>
</context>
<context>
    <name>SwipePreview</name>
    <message>
        <source>&quot;%1&quot; is left out: &quot;Msr Pre/Postamble Set&quot; would refuse its text.</source>
        <translation>«%1» se omite: «Enviar pre/postámb.» rechazaría su texto.</translation>
    </message>
    <message>
        <source>No enabled track is on this card. Whether the reader then types anything is not known.</source>
        <translation>Ninguna pista activada está en esta tarjeta. No se sabe si el lector teclea entonces algo.</translation>
    </message>
    <message>
        <source>Left out, as what they change in the typed text is not known: &quot;%1&quot; and &quot;%2&quot;. Beeps are not shown.</source>
        <translation>Se omiten, porque no se sabe qué cambian en el texto tecleado: «%1» y «%2». Los pitidos no se muestran.</translation>
    </message>
    <message>
        <source>Track %1 is not on this card. Whether the reader then types its preamble and postamble is not known: they are left out.</source>
        <translation>La pista %1 no está en esta tarjeta. No se sabe si el lector teclea entonces su preámbulo y su postámbulo: se omiten.</translation>
    </message>
    <message>
        <source>Tracks %1 and %2 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>Las pistas %1 y %2 no están en esta tarjeta. No se sabe si el lector teclea entonces sus preámbulos y postámbulos: se omiten.</translation>
    </message>
    <message>
        <source>Tracks %1, %2 and %3 are not on this card. Whether the reader then types their preambles and postambles is not known: they are left out.</source>
        <translation>Las pistas %1, %2 y %3 no están en esta tarjeta. No se sabe si el lector teclea entonces sus preámbulos y postámbulos: se omiten.</translation>
    </message>
    <message>
        <source>Every track is off (&quot;%1&quot;, &quot;%2&quot;, &quot;%3&quot;). Whether the reader then types anything is not known.</source>
        <translation>Todas las pistas están desactivadas («%1», «%2», «%3»). No se sabe si el lector teclea entonces algo.</translation>
    </message>
</context>
<context>
    <name>SwipePreviewWindow</name>
    <message>
        <source>Preview a swipe</source>
        <translation>Vista previa de una pasada</translation>
    </message>
    <message>
        <source>&amp;Test card:</source>
        <translation>&amp;Tarjeta de prueba:</translation>
    </message>
    <message>
        <source>Typed by the card reader</source>
        <translation>Tecleado por el lector de tarjetas</translation>
    </message>
    <message>
        <source>What the card reader would type for the test card with the settings in effect: each ticked field as it stands in the card reader window, the other fields as kept in memory. Nothing is sent.</source>
        <translation>Lo que el lector de tarjetas teclearía con la tarjeta de prueba con los ajustes vigentes: cada campo marcado tal como está en la ventana del lector, los demás campos tal como se conservan en memoria. No se envía nada.</translation>
    </message>
</context>
<context>
    <name>TestCard</name>
    <message>
        <source>Tracks 1, 2 and 3</source>
        <translation>Pistas 1, 2 y 3</translation>
    </message>
    <message>
        <source>Tracks 1 and 2, no track 3</source>
        <translation>Pistas 1 y 2, sin pista 3</translation>
    </message>
    <message>
        <source>Track 2 only</source>
        <translation>Solo pista 2</translation>
    </message>
</context>
<context>
    <name>WaitingWindow</name>
    <message>
        <source>Reading the Settings</source>
        <translation>Leyendo los ajustes</translation>
    </message>
    <message>
        <source>Processing,</source>
        <translation>Procesando,</translation>
    </message>
    <message>
        <source>please wait .......</source>
        <translation>espere .......</translation>
    </message>
    <message>
        <source>Plesae don&apos;t press any key and move the mouse</source>
        <translation>No toque el teclado ni el ratón</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The program cannot start.</source>
        <translation>El programa no puede iniciarse.</translation>
    </message>
</context>
</TS>
