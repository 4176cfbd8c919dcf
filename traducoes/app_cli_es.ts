<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ComandoLivro</name>
    <message>
        <source>Usage: quorvane-cli livro chaves [--secreta FILE]
       quorvane-cli livro decifra --chave FILE [VALUE]
chaves writes a new secret key (default: quorvane-livro.chave, owner-only, never over an
existing file) and prints the public key line for the [Livro] group of quorvane.ini.
decifra reads the secret key file and prints the statement a ledger value holds; without
VALUE it reads one value per line from standard input.
Exit status: 0 done, 1 a key or a value could not be used, 2 arguments refused.
</source>
        <translation>Modo de empleo: quorvane-cli livro chaves [--secreta FICHERO]
                quorvane-cli livro decifra --chave FICHERO [VALOR]
chaves escribe una nueva clave secreta (por defecto: quorvane-livro.chave, solo para su dueño,
nunca sobre un fichero existente) y muestra la línea de la clave pública para el grupo [Livro] de
quorvane.ini.
decifra lee el fichero de la clave secreta y muestra la sentencia que guarda un valor del libro;
sin VALOR, lee un valor por línea de la entrada estándar.
Código de salida: 0 hecho, 1 una clave o un valor no se pudo usar, 2 argumentos rechazados.
</translation>
    </message>
    <message>
        <source>%1: the key could not be written</source>
        <translation>%1: no se pudo escribir la clave</translation>
    </message>
    <message>
        <source>chaves takes no argument besides --secreta FILE</source>
        <translation>chaves no admite más argumento que --secreta FICHERO</translation>
    </message>
    <message>
        <source>Secret key written to %1 (keep it with support, never beside the program).
Put this line in the [Livro] group of quorvane.ini:
</source>
        <translation>Clave secreta escrita en %1 (guárdela con el soporte técnico, nunca junto al programa).
Ponga esta línea en el grupo [Livro] de quorvane.ini:
</translation>
    </message>
    <message>
        <source>decifra needs --chave FILE</source>
        <translation>decifra necesita --chave FICHERO</translation>
    </message>
    <message>
        <source>decifra takes one value at most</source>
        <translation>decifra admite como mucho un valor</translation>
    </message>
    <message>
        <source>%1 holds more than the %2 bytes of a secret key file: give the file that &quot;quorvane-cli livro chaves&quot; wrote</source>
        <translation>%1 tiene más que los %2 bytes de un fichero de clave secreta: indique el fichero que escribió &quot;quorvane-cli livro chaves&quot;</translation>
    </message>
    <message>
        <source>Standard input cannot be read</source>
        <translation>No se puede leer la entrada estándar</translation>
    </message>
    <message>
        <source>livro needs chaves or decifra</source>
        <translation>livro necesita chaves o decifra</translation>
    </message>
    <message>
        <source>unknown livro action &quot;%1&quot;</source>
        <translation>acción de livro desconocida &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ComandoSenha</name>
    <message>
        <source>%1 is a symbolic link (to %2); nothing written. Give the path of the file itself.</source>
        <translation>%1 es un enlace simbólico (a %2); no se escribió nada. Indique la ruta del propio fichero.</translation>
    </message>
    <message>
        <source>%1 is %2, not a password file; nothing written. Give the path of a regular file, or of one to create.</source>
        <translation>%1 es %2, no un fichero de contraseña; no se escribió nada. Indique la ruta de un fichero normal, o de uno que crear.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2; nothing written. Check that its folder exists and can be written.</source>
        <translation>No se puede escribir %1: %2; no se escribió nada. Compruebe que su carpeta existe y se puede escribir.</translation>
    </message>
    <message>
        <source>Usage: quorvane-cli senha [FILE]
Writes the scrambled password file that the program reads from the update directory
(DIRATUALIZACAO of conexao.dat). FILE defaults to senhabd.dat in the current directory.
The password is asked twice, without echo, on a terminal; from a pipe one line is read.
It is 1 to 40 characters of printable ASCII. The file is replaced whole, readable by its
owner only; a symbolic link, or anything else that is no regular file, is refused.
Exit status: 0 written, 1 nothing written (no password, entries differ, not writable),
2 arguments refused.
</source>
        <translation>Modo de empleo: quorvane-cli senha [FICHERO]
Escribe el fichero de contraseña ofuscado que el programa lee del directorio de actualización
(DIRATUALIZACAO de conexao.dat). FICHERO es, por defecto, senhabd.dat en el directorio actual.
La contraseña se pide dos veces, sin eco, en un terminal; desde un pipe se lee una línea.
Tiene de 1 a 40 caracteres ASCII imprimibles. El fichero se reemplaza entero, legible solo por
su dueño; un enlace simbólico, o cualquier otra cosa que no sea un fichero normal, se rechaza.
Código de salida: 0 escrito, 1 no se escribió nada (sin contraseña, entradas distintas, sin
permiso de escritura), 2 argumentos rechazados.
</translation>
    </message>
    <message>
        <source>only one file can be given</source>
        <translation>solo se puede indicar un fichero</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Contraseña: </translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation>Repita la contraseña: </translation>
    </message>
    <message>
        <source>No password given; nothing written
</source>
        <translation>No se indicó ninguna contraseña; no se escribió nada
</translation>
    </message>
    <message>
        <source>The two entries differ; nothing written
</source>
        <translation>Las dos entradas no coinciden; no se escribió nada
</translation>
    </message>
    <message>
        <source>No password on standard input; nothing written
</source>
        <translation>Ninguna contraseña en la entrada estándar; no se escribió nada
</translation>
    </message>
    <message>
        <source>%1; nothing written
</source>
        <translation>%1; no se escribió nada
</translation>
    </message>
    <message>
        <source>Password file written: %1 (readable by its owner only)
</source>
        <translation>Fichero de contraseña escrito: %1 (legible solo por su dueño)
</translation>
    </message>
</context>
<context>
    <name>Confere</name>
    <message>
        <source>Usage: quorvane-cli confere [FILE]
Checks an update script (the embedded one when no FILE is given) for what the four engines would
do differently with it, without connecting to anything. One line per finding: the script line, the
kind, the engines, what differs and the fix. The kinds:
  PREENCHIMENTO  a nullable column added with a DEFAULT and no UPDATE that gives the existing rows
                 that value (Oracle and DB2 do it themselves, Firebird and SQL Server do not)
  TAMANHO        a name longer than an engine takes (DB2: constraint and index names as fitted)
  RESERVADA      a new name that is a reserved word of an engine
  TRADUCAO       a translation that rewrites a quoted literal or a name, or fails
  COLISAO        two constraint or index names that DB2&apos;s fitting makes one
A finding that is intended is accepted by a comment line right before its statement:
  //CONFERE-ACEITA KIND [KIND ...]: why;
Exit status: 0 no finding, 1 findings, 2 arguments refused or a script that cannot be read.
</source>
        <translation>Modo de empleo: quorvane-cli confere [FICHERO]
Revisa un script de actualización (el incrustado si no se indica FICHERO) en busca de lo que los
cuatro motores harían de forma distinta con él, sin conectarse a nada. Una línea por hallazgo: la
línea del script, el tipo, los motores, lo que difiere y la corrección. Los tipos:
  PREENCHIMENTO  una columna que admite nulos añadida con un DEFAULT y sin UPDATE que dé ese valor
                 a las filas existentes (Oracle y DB2 lo hacen solos, Firebird y SQL Server no)
  TAMANHO        un nombre más largo de lo que admite un motor (DB2: nombres de restricción y de
                 índice tal como se ajustan)
  RESERVADA      un nombre nuevo que es palabra reservada de un motor
  TRADUCAO       una traducción que reescribe un literal entre comillas o un nombre, o que falla
  COLISAO        dos nombres de restricción o de índice que el ajuste de DB2 convierte en uno
Un hallazgo intencionado se acepta con una línea de comentario justo antes de su sentencia:
  //CONFERE-ACEITA TIPO [TIPO ...]: motivo;
Código de salida: 0 ningún hallazgo, 1 hallazgos, 2 argumentos rechazados o un script que no se
puede leer.
</translation>
    </message>
    <message>
        <source>only one script file can be given</source>
        <translation>solo se puede indicar un fichero de script</translation>
    </message>
    <message>
        <source>(embedded script)</source>
        <translation>(script incrustado)</translation>
    </message>
    <message>
        <source>%1: %2 finding</source>
        <translation>%1: %2 hallazgo</translation>
    </message>
    <message>
        <source>%1: %2 findings</source>
        <translation>%1: %2 hallazgos</translation>
    </message>
</context>
<context>
    <name>Executa</name>
    <message>
        <source>Usage: quorvane-cli executa [/DIR=directory] [/EXE=AUTO] [--retoma] [--sim] [--json]
                            [--ini FILE] [--pasta-log DIR]
       quorvane-cli executa [/DIR=directory] --libera-trava [--sim] [--ini FILE]
One update run of the embedded script, as the window&apos;s Execute button does it.
  /DIR=directory   where conexao.dat is (default: the current directory)
  /EXE=AUTO        automatic run: no end-of-run box (the summary is printed instead)
  --retoma         finish an interrupted run of this same update: a database left at the
                   version this script brings plus &quot;X&quot; is taken as at the expected version
                   (/RETOMA, the window&apos;s switch, does the same)
  --sim            answer Yes to the run&apos;s confirmation questions (each question and its
                   answer are written to standard error); without it they are asked on the
                   terminal, and answered No without one
  --json           print the result as one JSON object on one line instead of the result line
  --ini FILE       the program&apos;s settings file instead of quorvane.ini beside the program
                   (also the environment variable QUORVANE_INI)
  --pasta-log DIR  write the run&apos;s log in DIR instead of the current directory
  --libera-trava   run no update: end the connection that holds the database&apos;s run lock,
                   left on the server by an update that no longer runs (a lost network, a
                   machine that went down); asked first, --sim answers Yes
Messages, questions and progress go to standard error. The run ends with the end-of-run
text, the failures logged and the log&apos;s full path on standard error, and one result line
on standard output:
  outcome=completed version_before=5.04 version_after=5.05 executed=N failures=N unrecorded=N
  log=PATH reason=updated message=... database=... engine=firebird version_target=5.05
  exit_status=0 reason_detail=...
(a value holding a blank, a double quote, a backslash or &quot;=&quot;, or an empty one, is written in
double quotes, with \&quot; and \\ inside).
Exit status: 0 the log holds no failure, or the database was already up to date
(outcome=current), 1 failures were logged or statements went unrecorded, 2 no run (refused,
declined, not connected, another update running, not enough disk, or an error that ended
it), 3 interrupted by a signal.
With --libera-trava: 0 the lock is free, 2 it is still held or could not be checked.
</source>
        <translation>Modo de empleo: quorvane-cli executa [/DIR=directorio] [/EXE=AUTO] [--retoma] [--sim] [--json]
                                     [--ini FICHERO] [--pasta-log DIR]
                quorvane-cli executa [/DIR=directorio] --libera-trava [--sim] [--ini FICHERO]
Una ejecución de actualización del script incrustado, como la hace el botón Ejecutar de la ventana.
  /DIR=directorio  dónde está conexao.dat (por defecto: el directorio actual)
  /EXE=AUTO        ejecución automática: sin el cuadro de fin de ejecución (se imprime el resumen)
  --retoma         termina una ejecución interrumpida de esta misma actualización: una base de
                   datos dejada en la versión que trae este script más &quot;X&quot; se toma como en la
                   versión esperada (/RETOMA, el interruptor de la ventana, hace lo mismo)
  --sim            responde Sí a las preguntas de confirmación de la ejecución (cada pregunta y su
                   respuesta se escriben en la salida de errores); sin él se hacen en el terminal,
                   y se responden No si no hay terminal
  --json           imprime el resultado como un objeto JSON en una línea, en vez de la línea de
                   resultado
  --ini FICHERO    el fichero de configuración del programa en vez de quorvane.ini junto al
                   programa (también la variable de entorno QUORVANE_INI)
  --pasta-log DIR  escribe el LOG de la ejecución en DIR en vez de en el directorio actual
  --libera-trava   no ejecuta ninguna actualización: termina la conexión que tiene el bloqueo de
                   ejecución de la base de datos, dejado en el servidor por una actualización que
                   ya no se ejecuta (una red perdida, una máquina que se cayó); pregunta antes,
                   --sim responde Sí
Los mensajes, las preguntas y el progreso van a la salida de errores. La ejecución termina con el
texto de fin de ejecución, los fallos registrados en el LOG y la ruta completa del LOG en la salida
de errores, y una línea de resultado en la salida estándar:
  outcome=completed version_before=5.04 version_after=5.05 executed=N failures=N unrecorded=N
  log=RUTA reason=updated message=... database=... engine=firebird version_target=5.05
  exit_status=0 reason_detail=...
(un valor que tenga un espacio, comillas dobles, una barra invertida o &quot;=&quot;, o uno vacío, se
escribe entre comillas dobles, con \&quot; y \\ dentro).
Código de salida: 0 el LOG no tiene ningún fallo, o la base de datos ya estaba actualizada
(outcome=current), 1 hubo fallos en el LOG o sentencias quedaron sin registro, 2 ninguna
ejecución (rechazada, declinada, sin conexión, otra actualización en curso, disco insuficiente,
o un error que la terminó), 3 interrumpida por una señal.
Con --libera-trava: 0 el bloqueo está libre, 2 sigue tomado o no se pudo comprobar.
</translation>
    </message>
    <message>
        <source>%1
%2
%3 / %4 (y/s = %3)? </source>
        <translation>%1
%2
%3 / %4 (s/y = %3)? </translation>
    </message>
    <message>
        <source> (no terminal to answer)</source>
        <translation> (sin terminal para responder)</translation>
    </message>
    <message>
        <source>Base: %1</source>
        <translation>Base: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>pausing %1 s (ESPERA;)</source>
        <translation>pausa %1 s (ESPERA;)</translation>
    </message>
    <message>
        <source>Statement %1: %2</source>
        <translation>Sentencia %1: %2</translation>
    </message>
    <message>
        <source>%1% | %2 executed | %3 failed | %4</source>
        <translation>%1% | %2 ejecutadas | %3 fallos | %4</translation>
    </message>
    <message>
        <source>No log was written.</source>
        <translation>No se escribió ningún LOG.</translation>
    </message>
    <message>
        <source>Not connected to %1: its run lock was not checked.</source>
        <translation>Sin conexión con %1: no se comprobó su bloqueo de ejecución.</translation>
    </message>
    <message>
        <source>The run lock of %1 is free.</source>
        <translation>El bloqueo de ejecución de %1 está libre.</translation>
    </message>
    <message>
        <source>Nothing to release: no update can hold the run lock of %1 now.</source>
        <translation>Nada que liberar: ninguna actualización puede tener ahora el bloqueo de ejecución de %1.</translation>
    </message>
    <message>
        <source>The run lock of %1 is held by a connection that did not record who it is (a program older than this one, or a statement typed by hand). Find it in MON$ATTACHMENTS and, once its update no longer runs, end it there as SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ...).</source>
        <translation>El bloqueo de ejecución de %1 lo tiene una conexión que no registró quién es (un programa más antiguo que este, o una sentencia escrita a mano). Búsquela en MON$ATTACHMENTS y, cuando su actualización ya no se ejecute, termínela allí como SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ...).</translation>
    </message>
    <message>
        <source>The run lock of %1 is held by %2, which is running on this machine: it is no connection left behind. Wait for that update to end, or stop it (Ctrl-C, or SIGTERM to that process), and its lock goes with it. Nothing was done.</source>
        <translation>El bloqueo de ejecución de %1 lo tiene %2, que se está ejecutando en esta máquina: no es una conexión abandonada. Espere a que termine esa actualización, o deténgala (Ctrl-C, o SIGTERM a ese proceso), y su bloqueo se va con ella. No se hizo nada.</translation>
    </message>
    <message>
        <source>The run lock of %1 is held by %2.
End that connection? Do it only when that update no longer runs (its machine went down, or its network was lost): an update still running would then have a second one run beside it.</source>
        <translation>El bloqueo de ejecución de %1 lo tiene %2.
¿Terminar esa conexión? Hágalo solo cuando esa actualización ya no se ejecute (su máquina se cayó, o se perdió su red): una actualización que aún se ejecuta tendría entonces una segunda ejecutándose a su lado.</translation>
    </message>
    <message>
        <source>Nothing was done: the run lock of %1 is still held.</source>
        <translation>No se hizo nada: el bloqueo de ejecución de %1 sigue tomado.</translation>
    </message>
    <message>
        <source>The connection that held the run lock of %1 was ended: the lock is free.</source>
        <translation>Se terminó la conexión que tenía el bloqueo de ejecución de %1: el bloqueo está libre.</translation>
    </message>
    <message>
        <source>The run lock of %1 is still held after its connection was ended: %2. Try again in a moment.</source>
        <translation>El bloqueo de ejecución de %1 sigue tomado después de terminar su conexión: %2. Inténtelo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>The log folder %1 given with --pasta-log does not exist: create it, or name another</source>
        <translation>La carpeta de LOG %1 indicada con --pasta-log no existe: créela, o indique otra</translation>
    </message>
    <message>
        <source>%1, given with --pasta-log, is not a folder: name the folder the log is to go in</source>
        <translation>%1, indicado con --pasta-log, no es una carpeta: indique la carpeta donde debe ir el LOG</translation>
    </message>
    <message>
        <source>The log folder %1 given with --pasta-log cannot be written by this user: give it write permission, or name another</source>
        <translation>Este usuario no puede escribir en la carpeta de LOG %1 indicada con --pasta-log: dele permiso de escritura, o indique otra</translation>
    </message>
    <message>
        <source>--libera-trava runs no update: it takes neither --retoma, --json nor --pasta-log</source>
        <translation>--libera-trava no ejecuta ninguna actualización: no admite --retoma, --json ni --pasta-log</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of /DIR=directory, /EXE=AUTO and /RETOMA</source>
        <translation>&quot;%1&quot; no es ninguno de /DIR=directorio, /EXE=AUTO y /RETOMA</translation>
    </message>
    <message>
        <source>To finish this update: %1</source>
        <translation>Para terminar esta actualización: %1</translation>
    </message>
</context>
<context>
    <name>Lote</name>
    <message>
        <source>Usage: quorvane-cli lote [--paralelo N] [--retoma] [--sim] [--json] [--pasta-log DIR] [--ini FILE]
                         DIR... | --lista FILE
Updates the database of each settings folder DIR (the folder that holds its conexao.dat), each
through &quot;quorvane-cli executa /DIR=DIR /EXE=AUTO&quot;, at most N at a time.
  --paralelo N     runs at a time, 1 to 32 (default 4)
  --retoma         finish the databases an earlier run left part-way (executa --retoma); without
                   it they are refused as executa refuses them
  --sim            answer Yes to the runs&apos; confirmation questions (executa --sim)
  --json           one JSON line per database (executa&apos;s record and &quot;folder&quot;) instead of the table
  --pasta-log DIR  every run&apos;s log in DIR (default: the current directory, as executa)
  --ini FILE       the program&apos;s settings file for every run (also QUORVANE_INI)
  --lista FILE     the folders, one per line (blank lines and lines starting with # are skipped)
A database already up to date is left alone (outcome current). Two folders that name the same
database are refused before any run. A signal (SIGINT, SIGTERM, SIGHUP) starts no further run and
interrupts the runs under way as executa is interrupted; &quot;lote --retoma&quot; over the same folders
finishes them.
Exit status: 0 every database is current or completed without failures, 1 some logged failures,
2 some did not run or stopped.
</source>
        <translation>Modo de empleo: quorvane-cli lote [--paralelo N] [--retoma] [--sim] [--json] [--pasta-log DIR]
                                  [--ini FICHERO] DIR... | --lista FICHERO
Actualiza la base de datos de cada carpeta de configuración DIR (la que tiene su conexao.dat), cada
una mediante &quot;quorvane-cli executa /DIR=DIR /EXE=AUTO&quot;, como mucho N a la vez.
  --paralelo N     ejecuciones a la vez, de 1 a 32 (por defecto 4)
  --retoma         termina las bases de datos que una ejecución anterior dejó a medias (executa
                   --retoma); sin él se rechazan como las rechaza executa
  --sim            responde Sí a las preguntas de confirmación de las ejecuciones (executa --sim)
  --json           una línea JSON por base de datos (el registro de executa y &quot;folder&quot;) en vez de
                   la tabla
  --pasta-log DIR  el LOG de cada ejecución en DIR (por defecto: el directorio actual, como executa)
  --ini FICHERO    el fichero de configuración del programa para cada ejecución (también
                   QUORVANE_INI)
  --lista FICHERO  las carpetas, una por línea (se saltan las líneas en blanco y las que empiezan
                   por #)
Una base de datos ya actualizada se deja como está (outcome current). Dos carpetas que indican la
misma base de datos se rechazan antes de cualquier ejecución. Una señal (SIGINT, SIGTERM, SIGHUP)
no deja empezar ninguna ejecución más e interrumpe las que están en curso como se interrumpe
executa; &quot;lote --retoma&quot; sobre las mismas carpetas las termina.
Código de salida: 0 todas las bases de datos están actualizadas (current) o completadas sin fallos,
1 algunas tuvieron fallos en el LOG, 2 algunas no se ejecutaron o se detuvieron.
</translation>
    </message>
    <message>
        <source>%1 (%2) %3, %4 failures</source>
        <translation>%1 (%2) %3, %4 fallos</translation>
    </message>
    <message>
        <source>lote: %1: no further run starts; the runs under way are interrupted
</source>
        <translation>lote: %1: no empieza ninguna ejecución más; las ejecuciones en curso se interrumpen
</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en ejecución</translation>
    </message>
    <message>
        <source>%1: started
</source>
        <translation>%1: iniciada
</translation>
    </message>
    <message>
        <source>it could not be started: %1</source>
        <translation>no se pudo iniciar: %1</translation>
    </message>
    <message>
        <source>it crashed</source>
        <translation>abortó</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>código %1</translation>
    </message>
    <message>
        <source>The run of %1 ended without its result (%2): %3</source>
        <translation>La ejecución de %1 terminó sin su resultado (%2): %3</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en espera</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>CARPETA</translation>
    </message>
    <message>
        <source>DATABASE</source>
        <translation>BASE</translation>
    </message>
    <message>
        <source>OUTCOME</source>
        <translation>RESULTADO</translation>
    </message>
    <message>
        <source>REASON</source>
        <translation>MOTIVO</translation>
    </message>
    <message>
        <source>VERSION</source>
        <translation>VERSIÓN</translation>
    </message>
    <message>
        <source>FAILURES</source>
        <translation>FALLOS</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>LOG</translation>
    </message>
    <message>
        <source>--paralelo takes a whole number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--paralelo admite un número entero de 1 a %1, no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>give the folders or --lista, not both</source>
        <translation>indique las carpetas o --lista, no ambas cosas</translation>
    </message>
    <message>
        <source>the list %1 given with --lista is not a readable file</source>
        <translation>la lista %1 indicada con --lista no es un fichero legible</translation>
    </message>
    <message>
        <source>no settings folder given</source>
        <translation>no se indicó ninguna carpeta de configuración</translation>
    </message>
    <message>
        <source>the folders %1 and %2 name the same database (%3): two runs of one database cannot both go on. Give each database once; nothing was run.</source>
        <translation>las carpetas %1 y %2 indican la misma base de datos (%3): dos ejecuciones de una misma base de datos no pueden seguir a la vez. Indique cada base de datos una sola vez; no se ejecutó nada.</translation>
    </message>
    <message>
        <source>Not started: a signal stopped the batch first.</source>
        <translation>No iniciada: una señal detuvo el lote antes.</translation>
    </message>
    <message>
        <source>Some databases were left part-way or not started: run the same lote again with --retoma to finish them.
</source>
        <translation>Algunas bases de datos quedaron a medias o no se iniciaron: ejecute el mismo lote de nuevo con --retoma para terminarlas.
</translation>
    </message>
</context>
<context>
    <name>Traduz</name>
    <message>
        <source>Usage: quorvane-cli traduz --motor N [--vestraindices] [/DIR=directory] [FILE]
       quorvane-cli traduz --motor N --comandos [--vestraindices] [--saidas] [/DIR=directory]
Prints what a script (the embedded one when no FILE is given), or one statement per line of
standard input (--comandos), becomes on an engine, without executing anything.
  --motor N         engine code: 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server
                    (optional with /DIR=, which gives the engine of its conexao.dat)
  --vestraindices   the database has the separate index space VESTRAINDICES
  --comandos        one statement per line of standard input, one output line each
  --saidas          with --comandos: the translation&apos;s outputs after a TAB each
  /DIR=directory    connect as a run does (settings in directory) and read the live
                    catalogue; without it every catalogue look-up finds nothing
Exit status: 0 all translated, 1 a statement did not translate, 2 arguments refused,
unreadable input or no connection.
</source>
        <translation>Modo de empleo: quorvane-cli traduz --motor N [--vestraindices] [/DIR=directorio] [FICHERO]
                quorvane-cli traduz --motor N --comandos [--vestraindices] [--saidas]
                                    [/DIR=directorio]
Muestra en qué se convierte en un motor de base de datos un script (el incrustado si no se indica
FICHERO), o una sentencia por línea de la entrada estándar (--comandos), sin ejecutar nada.
  --motor N         código del motor: 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server
                    (opcional con /DIR=, que da el motor de su conexao.dat)
  --vestraindices   la base de datos tiene el espacio de índices separado VESTRAINDICES
  --comandos        una sentencia por línea de la entrada estándar, una línea de salida por cada una
  --saidas          con --comandos: las salidas de la traducción, cada una tras un TAB
  /DIR=directorio   se conecta como lo hace una ejecución (configuración en directorio) y lee el
                    catálogo vivo; sin él, toda consulta al catálogo no encuentra nada
Código de salida: 0 todo traducido, 1 una sentencia no se tradujo, 2 argumentos rechazados,
entrada ilegible o sin conexión.
</translation>
    </message>
    <message>
        <source>only one script file can be given</source>
        <translation>solo se puede indicar un fichero de script</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an engine code</source>
        <translation>&apos;%1&apos; no es un código de motor</translation>
    </message>
    <message>
        <source>WARNING: %1 is none of the engine codes 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server; translating as the rules take such a code: mostly as for Oracle, without the steps meant for Oracle alone
</source>
        <translation>AVISO: %1 no es ninguno de los códigos de motor 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server; se traduce como las reglas tratan ese código: casi siempre como para Oracle, sin los pasos propios solo de Oracle
</translation>
    </message>
    <message>
        <source>--motor is required without /DIR=</source>
        <translation>--motor es obligatorio sin /DIR=</translation>
    </message>
    <message>
        <source>--comandos reads standard input, not a file</source>
        <translation>--comandos lee la entrada estándar, no un fichero</translation>
    </message>
    <message>
        <source>--saidas goes with --comandos</source>
        <translation>--saidas va junto con --comandos</translation>
    </message>
    <message>
        <source>standard input cannot be read</source>
        <translation>no se puede leer la entrada estándar</translation>
    </message>
    <message>
        <source>line %1 (%2): %3</source>
        <translation>línea %1 (%2): %3</translation>
    </message>
    <message>
        <source>script line %1 (%2): %3</source>
        <translation>línea %1 del script (%2): %3</translation>
    </message>
    <message>
        <source>no connection to the database of %1</source>
        <translation>sin conexión con la base de datos de %1</translation>
    </message>
    <message>
        <source>the settings connect to engine %1, not %2</source>
        <translation>la configuración conecta con el motor %1, no con el %2</translation>
    </message>
</context>
<context>
    <name>Verifica</name>
    <message>
        <source>Usage: quorvane-cli verifica [/DIR=directory] [--json] [--ini FILE]
Connects to the database of conexao.dat (in the directory of /DIR=, else the current one) as a run
does and reports, without changing anything: the database and its engine, the version and release
found and the ones the embedded script expects, whether a run would start (else the message it
would show, and whether &quot;executa --retoma&quot; would accept the database), and how many of the
script&apos;s keyed statements that a run records on this engine the ledger %1 holds.
It warns of what would make a run go wrong besides (on Firebird: pages of a table whose creation
a killed run cut off). It ends with the result line executa writes (outcome=ready when a run
would start, current when the database is already up to date), with verifica&apos;s own fields after it.
  --json      print the result as one JSON object on one line instead of the report
  --ini FILE  the program&apos;s settings file instead of quorvane.ini beside the program
              (also the environment variable QUORVANE_INI)
Exit status: 0 the run would start or the database is up to date, 2 it would not, or no connection.
</source>
        <translation>Modo de empleo: quorvane-cli verifica [/DIR=directorio] [--json] [--ini FICHERO]
Se conecta a la base de datos de conexao.dat (en el directorio de /DIR=, si no en el actual) como
lo hace una ejecución e informa, sin cambiar nada: la base de datos y su motor, la versión y la
release encontradas y las que espera el script incrustado, si una ejecución empezaría (si no, el
mensaje que mostraría, y si &quot;executa --retoma&quot; aceptaría la base de datos), y
cuántas de las sentencias con clave del script que registra una ejecución en este motor guarda el
libro %1.
Avisa además de lo que haría fallar una ejecución (en Firebird: páginas de una tabla cuya creación
cortó una ejecución terminada a la fuerza). Termina con la línea de resultado que escribe executa
(outcome=ready si una ejecución empezaría, current si la base de datos ya está actualizada),
seguida de los campos propios de verifica.
  --json         imprime el resultado como un objeto JSON en una línea, en vez del informe
  --ini FICHERO  el fichero de configuración del programa en vez de quorvane.ini junto al programa
                 (también la variable de entorno QUORVANE_INI)
Código de salida: 0 la ejecución empezaría o la base de datos está actualizada, 2 no empezaría, o
sin conexión.
</translation>
    </message>
    <message>
        <source>engine code %1</source>
        <translation>código de motor %1</translation>
    </message>
    <message>
        <source>script line %1: %2</source>
        <translation>línea %1 del script: %2</translation>
    </message>
    <message>
        <source>(not read)</source>
        <translation>(no leída)</translation>
    </message>
    <message>
        <source>(not given)</source>
        <translation>(no indicada)</translation>
    </message>
    <message>
        <source>Unexpected argument: &quot;%1&quot;</source>
        <translation>Argumento inesperado: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Not connected to %1: nothing could be checked.
</source>
        <translation>Sin conexión con %1: no se pudo comprobar nada.
</translation>
    </message>
    <message>
        <source>Database:        %1 (%2)
</source>
        <translation>Base de datos:   %1 (%2)
</translation>
    </message>
    <message>
        <source>Found:           version %1, release %2
</source>
        <translation>Encontrado:      versión %1, release %2
</translation>
    </message>
    <message>
        <source>Expected:        version %1, release %2; the update brings the database to version %3
</source>
        <translation>Esperado:        versión %1, release %2; la actualización lleva la base de datos a la versión %3
</translation>
    </message>
    <message>
        <source>Validity date:   %1
</source>
        <translation>Validez:         %1
</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>Test build:      yes: a run asks to confirm before it goes on
</source>
        <translation>De prueba:       sí: una ejecución pide confirmación antes de seguir
</translation>
    </message>
    <message>
        <source>Test build:      no
</source>
        <translation>De prueba:       no
</translation>
    </message>
    <message>
        <source>Verdict:         up to date: nothing to do (a run would show this and change nothing):
</source>
        <translation>Veredicto:       actualizada: nada que hacer (una ejecución mostraría esto y no cambiaría nada):
</translation>
    </message>
    <message>
        <source>Verdict:         the run would start
</source>
        <translation>Veredicto:       la ejecución empezaría
</translation>
    </message>
    <message>
        <source>Verdict:         refused; a run would show:
</source>
        <translation>Veredicto:       rechazada; una ejecución mostraría:
</translation>
    </message>
    <message>
        <source>  and after it, were that passed:
</source>
        <translation>  y después, si se superara esa:
</translation>
    </message>
    <message>
        <source>With --retoma:   the run would start (quorvane-cli executa --retoma)
</source>
        <translation>Con --retoma:    la ejecución empezaría (quorvane-cli executa --retoma)
</translation>
    </message>
    <message>
        <source>With --retoma:   refused until the pages of no table are cleared (warning below)
</source>
        <translation>Con --retoma:    rechazada hasta que se limpien las páginas sin tabla (aviso abajo)
</translation>
    </message>
    <message>
        <source>With --retoma:   refused as well
</source>
        <translation>Con --retoma:    rechazada también
</translation>
    </message>
    <message>
        <source>Translation:     fails at %1 (a run would end there with this error)
</source>
        <translation>Traducción:      falla en %1 (una ejecución terminaría allí con este error)
</translation>
    </message>
    <message>
        <source>Warning:         %1
</source>
        <translation>Aviso:           %1
</translation>
    </message>
    <message>
        <source>Ledger:          %1 of the script&apos;s %2 keyed statements recorded, %3 not recorded
</source>
        <translation>Libro:           %1 de las %2 sentencias con clave del script registradas, %3 no registradas
</translation>
    </message>
    <message>
        <source>                 (%1 could not be read, so none counts as recorded; a database no update has reached has no ledger yet: %2)
</source>
        <translation>                 (no se pudo leer %1, así que ninguna cuenta como registrada; una base de datos a la que no ha llegado ninguna actualización aún no tiene libro: %2)
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>one update run of the embedded script: [/DIR=directory] [/EXE=AUTO] [--retoma] [--sim] [--json], or --libera-trava</source>
        <translation>una ejecución de actualización del script incrustado: [/DIR=directorio] [/EXE=AUTO] [--retoma] [--sim] [--json], o --libera-trava</translation>
    </message>
    <message>
        <source>what a run would find, without changing anything: [/DIR=directory] [--json]</source>
        <translation>lo que una ejecución encontraría, sin cambiar nada: [/DIR=directorio] [--json]</translation>
    </message>
    <message>
        <source>the update of many databases, one settings folder each: [--paralelo N] [--retoma] DIR...</source>
        <translation>la actualización de varias bases de datos, una carpeta de configuración cada una: [--paralelo N] [--retoma] DIR...</translation>
    </message>
    <message>
        <source>what the script, or statements, become on an engine, without executing anything</source>
        <translation>en qué se convierten el script, o sentencias, en un motor de base de datos, sin ejecutar nada</translation>
    </message>
    <message>
        <source>write a senhabd.dat password file (asked on the terminal, or one line from a pipe)</source>
        <translation>escribe un fichero de contraseña senhabd.dat (pedida en el terminal, o una línea desde un pipe)</translation>
    </message>
    <message>
        <source>what the engines would do differently with a script: [FILE] (the embedded one without)</source>
        <translation>lo que los motores harían de forma distinta con un script: [FICHERO] (sin él, el incrustado)</translation>
    </message>
    <message>
        <source>the ledger&apos;s key pair (chaves) and the reading of a ledger value (decifra)</source>
        <translation>el par de claves del libro (chaves) y la lectura de un valor del libro (decifra)</translation>
    </message>
    <message>
        <source>Usage: quorvane-cli &lt;command&gt; [arguments]
       quorvane-cli --help | -h | --version

Commands:
</source>
        <translation>Modo de empleo: quorvane-cli &lt;comando&gt; [argumentos]
                quorvane-cli --help | -h | --version

Comandos:
</translation>
    </message>
    <message>
        <source>
&quot;quorvane-cli &lt;command&gt; --help&quot; describes a command; no command connects to a database or writes a
file when it is asked for its help.
Exit status of executa: 0 the log holds no failure or the database was already up to date,
1 failures were logged, 2 no run (refused, declined, not connected, another update running, not
enough disk, or an error that ended it), 3 interrupted by a signal. Every command exits with 2
when it refuses its arguments.
</source>
        <translation>
&quot;quorvane-cli &lt;comando&gt; --help&quot; describe un comando; ningún comando se conecta a una base de datos
ni escribe un fichero cuando se le pide su ayuda.
Código de salida de executa: 0 el LOG no tiene fallos o la base de datos ya estaba actualizada,
1 hubo fallos en el LOG, 2 ninguna ejecución (rechazada, declinada, sin conexión, otra actualización
en curso, disco insuficiente, o un error que la terminó), 3 interrumpida por una señal. Todo comando
sale con 2 cuando rechaza sus argumentos.
</translation>
    </message>
    <message>
        <source>(not given)</source>
        <translation>(no indicada)</translation>
    </message>
    <message>
        <source>Embedded update script: expects database version %1, release %2; brings the database to version %3
</source>
        <translation>Script de actualización incrustado: espera la base de datos en la versión %1, release %2; lleva la base de datos a la versión %3
</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>ERROR: %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se indicó ningún comando</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconocido &quot;%1&quot;</translation>
    </message>
</context>
</TS>
