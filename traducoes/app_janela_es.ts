<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Tela</name>
    <message>
        <source>Usage: quorvane [/DIR=directory] [/EXE=AUTO] [/RETOMA]
       quorvane --help | -h | --version

The window program: shows the database that conexao.dat names and its version, and updates it with the
embedded script when Executar is pressed. Without a display it says so, names the quorvane-cli executa
command that does the same run, and ends with status 2.

Switches (written as on Windows):
  /DIR=directory  where conexao.dat is; the current directory without it
  /EXE=AUTO       start the update at once and close the window at its end
  /RETOMA         let the run finish an update that an earlier run left at the brought version plus X

The program&apos;s own settings are quorvane.ini beside the program. Exit status under /EXE=AUTO: 0 the
log holds no failure, 1 failures were logged or statements went unrecorded, 2 no run (refused, not
connected, a No, another update running, not enough disk, or an error that ended it), 3 interrupted
by a signal; without /EXE=AUTO 0.
</source>
        <translation>Uso: quorvane [/DIR=directorio] [/EXE=AUTO] [/RETOMA]
     quorvane --help | -h | --version

El programa de ventana: muestra la base de datos que indica conexao.dat y su versión, y la actualiza
con el script embebido cuando se pulsa Executar. Sin pantalla lo dice, indica el comando
quorvane-cli executa que hace la misma ejecución y termina con estado 2.

Modificadores (escritos como en Windows):
  /DIR=directorio  dónde está conexao.dat; sin él, el directorio actual
  /EXE=AUTO        inicia la actualización de inmediato y cierra la ventana al terminar
  /RETOMA          permite que la ejecución termine una actualización que una ejecución anterior
                   dejó en la versión traída más X

El fichero de configuración del propio programa es quorvane.ini, junto al programa. Estado de salida
con /EXE=AUTO: 0 el LOG no contiene ningún fallo, 1 se registraron fallos en el LOG o hubo sentencias
sin registro, 2 ninguna ejecución (rechazada, sin conexión, un No, otra actualización en curso, disco
insuficiente o un error que la terminó), 3 interrumpida por una señal; sin /EXE=AUTO, 0.
</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>no están definidos ni DISPLAY ni WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>the platform %1 needs a display and neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>la plataforma %1 necesita una pantalla y no están definidos ni DISPLAY ni WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>quorvane: no display to show the window on (%1); run the same update in a terminal with: %2</source>
        <translation>quorvane: no hay pantalla donde mostrar la ventana (%1); ejecute la misma actualización en un terminal con: %2</translation>
    </message>
</context>
<context>
    <name>qv::TFrmPrincipal</name>
    <message>
        <source>%1 received: no run was under way; the window closes.</source>
        <translation>señal %1 recibida: no había ninguna ejecución en curso; la ventana se cierra.</translation>
    </message>
    <message>
        <source>%1 received during the run; the window closes.</source>
        <translation>señal %1 recibida durante la ejecución; la ventana se cierra.</translation>
    </message>
</context>
</TS>
