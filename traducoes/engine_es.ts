<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Cabecalho</name>
    <message>
        <source>... and %1 more, up to %2</source>
        <translation>... y %1 más, hasta %2</translation>
    </message>
    <message>
        <source>An earlier run of this update to %1 did not finish: it left the database at %1X. To finish it, run &quot;quorvane-cli executa --retoma&quot; (in the window: quorvane /RETOMA). The README section &quot;An update that did not finish&quot; says how to see first what was applied (quorvane-cli verifica) and how to go on.</source>
        <translation>Una ejecución anterior de esta actualización a %1 no terminó: dejó la base de datos en %1X. Para terminarla, ejecute &quot;quorvane-cli executa --retoma&quot; (en la ventana: quorvane /RETOMA). La sección &quot;An update that did not finish&quot; del README explica cómo ver antes lo que se aplicó (quorvane-cli verifica) y cómo seguir.</translation>
    </message>
    <message>
        <source>A run would end with an error at the header value &quot;%1&quot;: %2</source>
        <translation>Una ejecución terminaría con un error en el valor de cabecera &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The script cannot be read to its end: %1</source>
        <translation>El script no se puede leer hasta el final: %1</translation>
    </message>
</context>
<context>
    <name>ConfereScript</name>
    <message>
        <source>%1.%2 is added with DEFAULT %3 and may be NULL: Oracle and DB2 give the rows already in the table the default, on %4 they stay NULL.</source>
        <translation>%1.%2 se añade con DEFAULT %3 y puede ser NULL: Oracle y DB2 dan el valor por defecto a las filas que ya están en la tabla, en %4 quedan NULL.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>right after it, add {GUID_%1}UPDATE %2 SET %3 = %4 WHERE %3 IS NULL;</source>
        <translation>justo después, añada {GUID_%1}UPDATE %2 SET %3 = %4 WHERE %3 IS NULL;</translation>
    </message>
    <message>
        <source>the %1 name %2 is a reserved word there.</source>
        <translation>el nombre de %1 %2 es una palabra reservada allí.</translation>
    </message>
    <message>
        <source>choose another name (see the engines&apos; lists in engine/LimitesMotores.cpp).</source>
        <translation>elija otro nombre (vea las listas de los motores en engine/LimitesMotores.cpp).</translation>
    </message>
    <message>
        <source> (written %1)</source>
        <translation> (escrito %1)</translation>
    </message>
    <message>
        <source>the %1 name %2%3 has %4 characters; %5 takes %6.</source>
        <translation>el nombre de %1 %2%3 tiene %4 caracteres; %5 admite %6.</translation>
    </message>
    <message>
        <source>write the statement so that the translation fits the name (ALTER TABLE ... ADD CONSTRAINT, CREATE INDEX, ALTER TABLE ... DROP CONSTRAINT), or give the name at most %1 characters.</source>
        <translation>escriba la sentencia de modo que la traducción ajuste el nombre (ALTER TABLE ... ADD CONSTRAINT, CREATE INDEX, ALTER TABLE ... DROP CONSTRAINT), o dé al nombre como máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>give the name at most %1 characters.</source>
        <translation>dé al nombre como máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>the %1 names %2 (line %3) and %4 both become %5 on DB2: this statement fails there.</source>
        <translation>los nombres de %1 %2 (línea %3) y %4 se convierten ambos en %5 en DB2: esta sentencia falla allí.</translation>
    </message>
    <message>
        <source>rename one so that they differ in their last 18 characters once their &quot;_&quot; are taken out.</source>
        <translation>cambie el nombre de uno para que difieran en sus últimos 18 caracteres una vez quitados los &quot;_&quot;.</translation>
    </message>
    <message>
        <source>the statement does not translate for %1: %2</source>
        <translation>la sentencia no se traduce para %1: %2</translation>
    </message>
    <message>
        <source>write it so that the translation takes it (or give %1 its own statement with an engine tag).</source>
        <translation>escríbala de modo que la traducción la acepte (o dé a %1 una sentencia propia, con la marca del motor).</translation>
    </message>
    <message>
        <source>the translation for %1 rewrites the literal &apos;%2&apos;: %1 would store other text.</source>
        <translation>la traducción para %1 reescribe el literal &apos;%2&apos;: %1 guardaría otro texto.</translation>
    </message>
    <message>
        <source>reword it so that no translation rule matches it (type words such as &quot; DATE&quot;, &quot; NUMBER&quot;, &quot;TIMESTAMP&quot;, &quot; RAW&quot;, &quot; CLOB&quot; and &quot;VARCHAR2&quot; are replaced wherever they stand, in any case), or give %1 its own statement with an engine tag.</source>
        <translation>redáctelo de modo que ninguna regla de traducción lo alcance (palabras de tipo como &quot; DATE&quot;, &quot; NUMBER&quot;, &quot;TIMESTAMP&quot;, &quot; RAW&quot;, &quot; CLOB&quot; y &quot;VARCHAR2&quot; se reemplazan dondequiera que estén, en mayúsculas o minúsculas), o dé a %1 una sentencia propia, con la marca del motor.</translation>
    </message>
    <message>
        <source>the translation for %1 rewrites the name %2: the statement would act on another name there, or fail.</source>
        <translation>la traducción para %1 reescribe el nombre %2: allí la sentencia actuaría sobre otro nombre, o fallaría.</translation>
    </message>
    <message>
        <source>rename it so that it holds none of the words the translation replaces (NUMBER, DATE, TIMESTAMP, RAW, CLOB, BLOB, COLUMN, MODIFY and the like).</source>
        <translation>cámbiele el nombre para que no contenga ninguna de las palabras que la traducción reemplaza (NUMBER, DATE, TIMESTAMP, RAW, CLOB, BLOB, COLUMN, MODIFY y similares).</translation>
    </message>
    <message>
        <source>line %1: the marker &quot;%2&quot; does not end with &quot;;&quot; on its own line, so the lines after it up to the next &quot;;&quot; are part of the comment and never run; end the marker with &quot;;&quot;.</source>
        <translation>línea %1: la marca &quot;%2&quot; no termina con &quot;;&quot; en su propia línea, así que las líneas siguientes hasta el próximo &quot;;&quot; forman parte del comentario y nunca se ejecutan; termine la marca con &quot;;&quot;.</translation>
    </message>
    <message>
        <source>%1:%2: %3 [%4] %5 Fix: %6</source>
        <translation>%1:%2: %3 [%4] %5 Corrección: %6</translation>
    </message>
</context>
<context>
    <name>EspacoDisco</name>
    <message>
        <source>The free disk space for the database was not checked: %1 is not a file this program can see (an alias?). Make sure its disk has room for the update.</source>
        <translation>El espacio libre en disco para la base de datos no se comprobó: %1 no es un fichero que este programa pueda ver (¿un alias?). Asegúrese de que su disco tenga espacio para la actualización.</translation>
    </message>
    <message>
        <source>the database %1 (%2) may grow by its own size, plus %3 for the engine&apos;s work</source>
        <translation>la base de datos %1 (%2) puede crecer su propio tamaño, más %3 para el trabajo del motor</translation>
    </message>
    <message>
        <source>%1 for the log</source>
        <translation>%1 para el LOG</translation>
    </message>
    <message>
        <source>%1 has %2 free; the run wants %3 there: %4.</source>
        <translation>%1 tiene %2 libres; la ejecución necesita %3 allí: %4.</translation>
    </message>
    <message>
        <source>%1, plus %2</source>
        <translation>%1, más %2</translation>
    </message>
    <message>
        <source>Too little free disk space to start the update.
%1
Make room there and start the update again. Nothing was done.</source>
        <translation>Espacio libre en disco insuficiente para iniciar la actualización.
%1
Libere espacio allí y vuelva a iniciar la actualización. No se hizo nada.</translation>
    </message>
</context>
<context>
    <name>ExecutaScript</name>
    <message>
        <source>Run stopped: %1</source>
        <translation>Ejecución detenida: %1</translation>
    </message>
    <message>
        <source>Run stopped by an error %1: %2</source>
        <translation>Ejecución detenida por un error %1: %2</translation>
    </message>
    <message>
        <source>Run stopped %1, before its first keyed statement: %2</source>
        <translation>Ejecución detenida %1, antes de su primera sentencia con clave: %2</translation>
    </message>
    <message>
        <source>Run stopped %1: another update of this database took the run lock once the ledger %2 was made, and this run went no further.</source>
        <translation>Ejecución detenida %1: otra actualización de esta base de datos tomó el bloqueo de ejecución en cuanto se creó el libro %2, y esta ejecución no siguió adelante.</translation>
    </message>
    <message>
        <source>No built-in routine is named &quot;%1&quot;</source>
        <translation>Ninguna rutina interna se llama &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Failures logged: %1</source>
        <translation>Fallos registrados en el LOG: %1</translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation>Fichero de LOG: %1</translation>
    </message>
    <message>
        <source>Keyed statements that took effect without their ledger record: %1 (the next run will log them as failures)</source>
        <translation>Sentencias con clave que surtieron efecto sin su registro en el libro: %1 (la próxima ejecución las registrará en el LOG como fallos)</translation>
    </message>
    <message>
        <source>before the first statement</source>
        <translation>antes de la primera sentencia</translation>
    </message>
    <message>
        <source>after statement %1, line %2 (&quot;%3&quot;)</source>
        <translation>después de la sentencia %1, línea %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>working on statement %1, line %2 (&quot;%3&quot;)</source>
        <translation>ejecutando la sentencia %1, línea %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>recording statement %1, line %2 (&quot;%3&quot;) in the ledger %4</source>
        <translation>registrando la sentencia %1, línea %2 (&quot;%3&quot;), en el libro %4</translation>
    </message>
    <message>
        <source>Run interrupted by %1 %2. The database is left part-way through the update: finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Ejecución interrumpida por %1 %2. La base de datos quedó a mitad de la actualización: termínela con la misma actualización y --retoma (/RETOMA en la ventana).</translation>
    </message>
    <message>
        <source>Run interrupted by %1 %2: nothing of the update was done. Start it again when it is wanted.</source>
        <translation>Ejecución interrumpida por %1 %2: no se hizo nada de la actualización. Vuelva a iniciarla cuando quiera.</translation>
    </message>
    <message>
        <source>Run interrupted by %1 %2, before any statement that changes the database: nothing of the update was done. Start it again when it is wanted.</source>
        <translation>Ejecución interrumpida por %1 %2, antes de cualquier sentencia que modifique la base de datos: no se hizo nada de la actualización. Vuelva a iniciarla cuando quiera.</translation>
    </message>
    <message>
        <source>
The run stopped %1, before its first keyed statement: only the statements up to there were run.</source>
        <translation>
La ejecución se detuvo %1, antes de su primera sentencia con clave: solo se ejecutaron las sentencias hasta allí.</translation>
    </message>
    <message>
        <source>Another update of this database is running (%1): it took the run lock once the ledger %3 was made, and this run stopped %2. Only the statements up to there were run.
Wait for the other update to end; then start this one again if it is still needed.</source>
        <translation>Otra actualización de esta base de datos está en ejecución (%1): tomó el bloqueo de ejecución en cuanto se creó el libro %3, y esta ejecución se detuvo %2. Solo se ejecutaron las sentencias hasta allí.
Espere a que termine la otra actualización; después vuelva a iniciar esta, si aún hace falta.</translation>
    </message>
    <message>
        <source>The connection to the database was lost %1: %2. The database may be left part-way through the update: once it can be reached again, finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Se perdió la conexión con la base de datos %1: %2. La base de datos puede haber quedado a mitad de la actualización: cuando vuelva a responder, termínela con la misma actualización y --retoma (/RETOMA en la ventana).</translation>
    </message>
    <message>
        <source> The statement itself took effect: that run does it again, and a failure of it logged there may only say it is done already.</source>
        <translation> La propia sentencia surtió efecto: esa ejecución la hace de nuevo, y un fallo suyo registrado allí puede decir solo que ya está hecha.</translation>
    </message>
    <message>
        <source>The database ran out of room %1: %2. The run stops here and the database is left part-way through the update: make room for it (space on its disk, or a larger tablespace, file group or log), then finish it with the same update and --retoma (/RETOMA in the window).%3</source>
        <translation>La base de datos se quedó sin espacio %1: %2. La ejecución se detiene aquí y la base de datos queda a mitad de la actualización: libere espacio para ella (espacio en su disco, o un tablespace, file group o log mayor), después termínela con la misma actualización y --retoma (/RETOMA en la ventana).%3</translation>
    </message>
    <message>
        <source>%1 came after the last statement: the update is complete.</source>
        <translation>%1 llegó después de la última sentencia: la actualización está completa.</translation>
    </message>
    <message>
        <source>after the last statement</source>
        <translation>después de la última sentencia</translation>
    </message>
    <message>
        <source>Run ended %1 by the program&apos;s own exit, without a signal (the window ends it when its display goes away: an X server or a remote session lost). The database is left part-way through the update: finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Ejecución terminada %1 por la salida del propio programa, sin señal (la ventana la termina cuando su pantalla desaparece: un servidor X o una sesión remota perdidos). La base de datos quedó a mitad de la actualización: termínela con la misma actualización y --retoma (/RETOMA en la ventana).</translation>
    </message>
</context>
<context>
    <name>LeitorScript</name>
    <message>
        <source>The script ends without &quot;;&quot;: the statement that begins on line %1 has no terminator: &quot;%2&quot;</source>
        <translation>El script termina sin &quot;;&quot;: la sentencia que empieza en la línea %1 no tiene terminador: &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>LimitesMotores</name>
    <message>
        <source>engine %1</source>
        <translation>motor %1</translation>
    </message>
    <message>
        <source>table</source>
        <translation>tabla</translation>
    </message>
    <message>
        <source>column</source>
        <translation>columna</translation>
    </message>
    <message>
        <source>constraint</source>
        <translation>restricción</translation>
    </message>
    <message>
        <source>index</source>
        <translation>índice</translation>
    </message>
    <message>
        <source>sequence</source>
        <translation>secuencia</translation>
    </message>
</context>
<context>
    <name>Livro</name>
    <message>
        <source>The update creates it as a table with the columns GUID_SQL (50 characters, its primary key), SQL_EXECUTADO (a text large object) and DTA_EXECUCAO (a timestamp).</source>
        <translation>La actualización lo crea como una tabla con las columnas GUID_SQL (50 caracteres, su clave primaria), SQL_EXECUTADO (un objeto grande de texto) y DTA_EXECUCAO (un timestamp).</translation>
    </message>
    <message>
        <source>The ledger GER_SQL_EXECUTADO is a view, not a table: the records of the run cannot be kept in it. Rename or drop the view, so that the update creates the table, then start the update again. %1</source>
        <translation>El libro GER_SQL_EXECUTADO es una vista, no una tabla: los registros de la ejecución no se pueden guardar en él. Cambie el nombre de la vista o elimínela, para que la actualización cree la tabla, después vuelva a iniciar la actualización. %1</translation>
    </message>
    <message>
        <source>The ledger GER_SQL_EXECUTADO has no column %1, which every record of the run fills. Add the column, or rename the table so that the update creates it anew, then start the update again. %2</source>
        <translation>El libro GER_SQL_EXECUTADO no tiene la columna %1, que todo registro de la ejecución rellena. Añada la columna, o cambie el nombre de la tabla para que la actualización la cree de nuevo, después vuelva a iniciar la actualización. %2</translation>
    </message>
    <message>
        <source>The column GUID_SQL of the ledger GER_SQL_EXECUTADO holds %1 characters, and the keys of this update are %2 long: every record of the run would fail. Widen it to 50 characters, as the update creates it, then start the update again.</source>
        <translation>La columna GUID_SQL del libro GER_SQL_EXECUTADO admite %1 caracteres, y las claves de esta actualización tienen %2: todo registro de la ejecución fallaría. Amplíela a 50 caracteres, como la crea la actualización, después vuelva a iniciar la actualización.</translation>
    </message>
    <message>
        <source>The ledger GER_SQL_EXECUTADO cannot be read after the statements of the update that create it (%1): no statement of the run could be recorded. Their failures are not logged (they are marked TRY): check that the database user may create tables there, or create the ledger as the update does, then start the update again.</source>
        <translation>El libro GER_SQL_EXECUTADO no se puede leer después de las sentencias de la actualización que lo crean (%1): ninguna sentencia de la ejecución podría registrarse. Sus fallos no van al LOG (están marcadas con TRY): compruebe que el usuario de la base de datos pueda crear tablas allí, o cree el libro como lo crea la actualización, después vuelva a iniciar la actualización.</translation>
    </message>
</context>
<context>
    <name>LogExecucao</name>
    <message>
        <source>The log file %1 cannot be created: %2. Check that its folder exists, can be written and has room, then start the update again.</source>
        <translation>El fichero de LOG %1 no se puede crear: %2. Compruebe que su carpeta existe, admite escritura y tiene espacio, después vuelva a iniciar la actualización.</translation>
    </message>
    <message>
        <source>The log file %1 is not open</source>
        <translation>El fichero de LOG %1 no está abierto</translation>
    </message>
    <message>
        <source>The log file %1 cannot be written: %2; its last line is cut (%3)</source>
        <translation>El fichero de LOG %1 no se puede escribir: %2; su última línea quedó cortada (%3)</translation>
    </message>
    <message>
        <source>The log file %1 cannot be written: %2. The run stops here: make room on that disk, or free the folder, and run the update again.</source>
        <translation>El fichero de LOG %1 no se puede escribir: %2. La ejecución se detiene aquí: libere espacio en ese disco, o libere la carpeta, y vuelva a ejecutar la actualización.</translation>
    </message>
    <message>
        <source>The log file %1 already exists and belongs to another run: this run was not started. Move the old logs out of %2 and start the update again.</source>
        <translation>El fichero de LOG %1 ya existe y pertenece a otra ejecución: esta ejecución no se inició. Saque los LOG antiguos de %2 y vuelva a iniciar la actualización.</translation>
    </message>
</context>
<context>
    <name>PaginasSemTabela</name>
    <message>
        <source>The database holds pages of relation id %1 that belong to no table: a table creation was cut off (a killed run). Firebird gives that id to the next table created and builds it without its columns, so a run would leave that table unusable. Before any run, back the database up and restore it: gbak -b -user SYSDBA %2 copia.fbk, then gbak -c -user SYSDBA copia.fbk on a new file, and point conexao.dat at it.</source>
        <translation>La base de datos contiene páginas de la relación de id %1 que no pertenecen a ninguna tabla: la creación de una tabla quedó cortada (una ejecución matada). Firebird da ese id a la próxima tabla creada y la construye sin sus columnas, así que una ejecución dejaría esa tabla inutilizable. Antes de cualquier ejecución, haga una copia de seguridad de la base de datos y restáurela: gbak -b -user SYSDBA %2 copia.fbk, después gbak -c -user SYSDBA copia.fbk en un fichero nuevo, y apunte conexao.dat a él.</translation>
    </message>
</context>
<context>
    <name>TravaExecucao</name>
    <message>
        <source>%1: this update runs without the lock that keeps a second update of the same database out. Make sure no other update of it is running.</source>
        <translation>%1: esta actualización se ejecuta sin el bloqueo que impide una segunda actualización de la misma base de datos. Asegúrese de que no haya otra actualización de ella en ejecución.</translation>
    </message>
    <message>
        <source>%1: this update takes the lock that keeps a second update of the same database out once its script has made the ledger and its primary key. Until then, make sure no other update of it is running.</source>
        <translation>%1: esta actualización toma el bloqueo que impide una segunda actualización de la misma base de datos en cuanto su script haya creado el libro y su clave primaria. Hasta entonces, asegúrese de que no haya otra actualización de ella en ejecución.</translation>
    </message>
    <message>
        <source>Nothing was done.</source>
        <translation>No se hizo nada.</translation>
    </message>
    <message>
        <source>The run lock is held by %1, whose connection could not be ended: %2. End it on the server as SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %3), then start again.</source>
        <translation>El bloqueo de ejecución lo tiene %1, cuya conexión no se pudo terminar: %2. Termínela en el servidor como SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %3), después vuelva a empezar.</translation>
    </message>
    <message>
        <source>process %1 of %2 on host %3</source>
        <translation>el proceso %1 de %2 en la máquina %3</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>un programa</translation>
    </message>
    <message>
        <source>, since %1 UTC</source>
        <translation>, desde %1 UTC</translation>
    </message>
    <message>
        <source>, the server&apos;s attachment %1</source>
        <translation>, conexión %1 del servidor</translation>
    </message>
    <message>
        <source>The run lock was held by %1, which no longer runs on this machine: its connection was left on the server (after a lost network, say). This run ended that connection and took the lock.</source>
        <translation>El bloqueo de ejecución lo tenía %1, que ya no se ejecuta en esta máquina: su conexión quedó en el servidor (tras una red perdida, por ejemplo). Esta ejecución terminó esa conexión y tomó el bloqueo.</translation>
    </message>
    <message>
        <source>This connection cannot open a second one for the run lock</source>
        <translation>Esta conexión no puede abrir una segunda para el bloqueo de ejecución</translation>
    </message>
    <message>
        <source>This database has no ledger %1 yet (%2)</source>
        <translation>Esta base de datos aún no tiene el libro %1 (%2)</translation>
    </message>
    <message>
        <source>The ledger %2 holds a committed row with the run lock&apos;s reserved key %1, which no run of this program writes: it keeps every update out. Delete it (%3) and start the update again.</source>
        <translation>El libro %2 tiene una fila confirmada con la clave reservada del bloqueo de ejecución %1, que ninguna ejecución de este programa escribe: impide toda actualización. Bórrela (%3) y vuelva a iniciar la actualización.</translation>
    </message>
    <message>
        <source>The run lock needs a second connection to the database, which could not be opened: %1</source>
        <translation>El bloqueo de ejecución necesita una segunda conexión con la base de datos, que no se pudo abrir: %1</translation>
    </message>
    <message>
        <source>The run lock is not available on this engine</source>
        <translation>El bloqueo de ejecución no está disponible en este motor</translation>
    </message>
    <message>
        <source>The run lock could not be taken in the ledger %1: %2</source>
        <translation>El bloqueo de ejecución no se pudo tomar en el libro %1: %2</translation>
    </message>
    <message>
        <source>The ledger %1 has no primary key yet</source>
        <translation>El libro %1 aún no tiene clave primaria</translation>
    </message>
</context>
</TS>
