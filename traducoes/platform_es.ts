<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Cifra</name>
    <message>
        <source>libsodium could not be initialised</source>
        <translation>No se ha podido inicializar libsodium</translation>
    </message>
    <message>
        <source>The value is not an enciphered ledger text</source>
        <translation>El valor no es un texto cifrado del libro (GER_SQL_EXECUTADO)</translation>
    </message>
    <message>
        <source>The value cannot be opened with this secret key</source>
        <translation>El valor no se puede abrir con esta clave secreta</translation>
    </message>
    <message>
        <source>The value is not a sealed ledger text</source>
        <translation>El valor no es un texto sellado del libro (GER_SQL_EXECUTADO)</translation>
    </message>
    <message>
        <source>The ledger public key is not the base64 text of a %1-byte key</source>
        <translation>La clave pública del libro (GER_SQL_EXECUTADO) no es el texto base64 de una clave de %1 bytes</translation>
    </message>
    <message>
        <source>No ledger public key is configured</source>
        <translation>No hay ninguna clave pública del libro (GER_SQL_EXECUTADO) configurada</translation>
    </message>
    <message>
        <source>The ledger public key shares no secret with any key (a point of small order)</source>
        <translation>La clave pública del libro (GER_SQL_EXECUTADO) no comparte ningún secreto con ninguna clave (un punto de orden pequeño)</translation>
    </message>
    <message>
        <source>The statement could not be enciphered for the ledger</source>
        <translation>No se ha podido cifrar la sentencia para el libro (GER_SQL_EXECUTADO)</translation>
    </message>
    <message>
        <source>The secret key is not the base64 text of a %1-byte key</source>
        <translation>La clave secreta no es el texto base64 de una clave de %1 bytes</translation>
    </message>
</context>
<context>
    <name>ConexaoQt</name>
    <message>
        <source>The driver name holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>El nombre del controlador contiene &quot;};&quot;, que el controlador FreeTDS no puede leer en su cadena de conexión: elija uno sin ello</translation>
    </message>
    <message>
        <source>The database holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>La base de datos contiene &quot;};&quot;, que el controlador FreeTDS no puede leer en su cadena de conexión: elija una sin ello</translation>
    </message>
    <message>
        <source>The server name holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>El nombre del servidor contiene &quot;};&quot;, que el controlador FreeTDS no puede leer en su cadena de conexión: elija uno sin ello</translation>
    </message>
    <message>
        <source>The user name holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>El nombre de usuario contiene &quot;};&quot;, que el controlador FreeTDS no puede leer en su cadena de conexión: elija uno sin ello</translation>
    </message>
    <message>
        <source>The password holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>La contraseña contiene &quot;};&quot;, que el controlador FreeTDS no puede leer en su cadena de conexión: elija una sin ello</translation>
    </message>
    <message>
        <source>%1. Another program has this database open: close it, or wait for it to finish, and try again</source>
        <translation>%1. Otro programa tiene abierta esta base de datos: ciérrelo, o espere a que termine, y vuelva a intentarlo</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Campo &apos;%1&apos; no encontrado</translation>
    </message>
    <message>
        <source>The dataset has no current row</source>
        <translation>El conjunto de datos no tiene fila actual</translation>
    </message>
    <message>
        <source>Field index %1 out of range</source>
        <translation>Índice de campo %1 fuera de rango</translation>
    </message>
    <message>
        <source>The dataset has no connection</source>
        <translation>El conjunto de datos no tiene conexión</translation>
    </message>
    <message>
        <source>The Firebird user name is %1 bytes long; the Firebird client carries at most %2: choose a shorter one</source>
        <translation>El nombre de usuario de Firebird tiene %1 bytes; el cliente de Firebird admite como máximo %2: elija uno más corto</translation>
    </message>
    <message>
        <source>The Firebird password is %1 bytes long; the Firebird client carries at most %2: choose a shorter one</source>
        <translation>La contraseña de Firebird tiene %1 bytes; el cliente de Firebird admite como máximo %2: elija una más corta</translation>
    </message>
    <message>
        <source>Database driver %1 (%2) is not available on this machine</source>
        <translation>El controlador de base de datos %1 (%2) no está disponible en esta máquina</translation>
    </message>
    <message>
        <source>The database could not be opened</source>
        <translation>No se ha podido abrir la base de datos</translation>
    </message>
    <message>
        <source>The transaction could not be committed</source>
        <translation>No se ha podido confirmar la transacción</translation>
    </message>
</context>
<context>
    <name>ConexaoVazia</name>
    <message>
        <source>The statement was not executed: this connection has no database behind it, so nothing can take effect (%1). Name a database to execute statements on it.</source>
        <translation>La sentencia no se ha ejecutado: esta conexión no tiene ninguna base de datos detrás, así que nada puede surtir efecto (%1). Indique una base de datos para ejecutar sentencias en ella.</translation>
    </message>
    <message>
        <source>Column %1 was read from a query that returned no row (%2)</source>
        <translation>La columna %1 se ha leído de una consulta que no ha devuelto ninguna fila (%2)</translation>
    </message>
    <message>
        <source>The routine was not executed: this connection has no database behind it, so nothing can take effect (%1). Name a database to execute statements on it.</source>
        <translation>La rutina no se ha ejecutado: esta conexión no tiene ninguna base de datos detrás, así que nada puede surtir efecto (%1). Indique una base de datos para ejecutar sentencias en ella.</translation>
    </message>
</context>
<context>
    <name>FirebirdDireto</name>
    <message>
        <source>The Firebird connection has no handle</source>
        <translation>La conexión de Firebird no tiene handle</translation>
    </message>
    <message>
        <source>Parameter %1 is %2 bytes long; a Firebird text parameter carries at most 32,765</source>
        <translation>El parámetro %1 tiene %2 bytes; un parámetro de texto de Firebird admite como máximo 32.765</translation>
    </message>
    <message>
        <source>Parameter %1 is not a date and time</source>
        <translation>El parámetro %1 no es una fecha y hora</translation>
    </message>
    <message>
        <source>The statement cannot be kept prepared here</source>
        <translation>La sentencia no se puede mantener preparada aquí</translation>
    </message>
</context>
<context>
    <name>PortaBanco</name>
    <message>
        <source>Column %1: &apos;%2&apos; is not an integer</source>
        <translation>Columna %1: &apos;%2&apos; no es un número entero</translation>
    </message>
    <message>
        <source>Column %1: &apos;%2&apos; is not a Boolean</source>
        <translation>Columna %1: &apos;%2&apos; no es un valor booleano</translation>
    </message>
    <message>
        <source>Column %1: &apos;%2&apos; is not a date</source>
        <translation>Columna %1: &apos;%2&apos; no es una fecha</translation>
    </message>
    <message>
        <source>The database server sent no answer for %1 s: its program may be stopped or hung, or the address may lead to something that is not a database server. Check that the server is running and reachable, then try again (%2)</source>
        <translation>El servidor de base de datos no ha respondido durante %1 s: su programa puede estar detenido o bloqueado, o la dirección puede llevar a algo que no es un servidor de base de datos. Compruebe que el servidor está en marcha y accesible, y vuelva a intentarlo (%2)</translation>
    </message>
    <message>
        <source>The connection is closed</source>
        <translation>La conexión está cerrada</translation>
    </message>
</context>
<context>
    <name>Processo</name>
    <message>
        <source>Warning: core dumps could not be turned off (setrlimit: %1): a crash could write the passwords this program holds to disk.</source>
        <translation>Aviso: no se han podido desactivar los volcados de memoria (setrlimit: %1): un fallo del programa podría escribir en disco las contraseñas que guarda.</translation>
    </message>
    <message>
        <source>Warning: the process could not be made non-dumpable (prctl: %1); its memory, passwords included, stays readable to a debugger of the same user.</source>
        <translation>Aviso: no se ha podido proteger la memoria del proceso contra volcados (prctl: %1); su memoria, contraseñas incluidas, sigue legible para un depurador del mismo usuario.</translation>
    </message>
</context>
<context>
    <name>Sinais</name>
    <message>
        <source>%1 received: the run stops after the statement under way (a second signal after 3 seconds ends the program at once).</source>
        <translation>%1 recibida: la ejecución se detiene tras la sentencia en curso (una segunda señal pasados 3 segundos termina el programa en el acto).</translation>
    </message>
    <message>
        <source>Run ended by a second signal in the middle of a statement, without closing its log or its connection. The database is left part-way through the update: finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Ejecución terminada por una segunda señal en mitad de una sentencia, sin cerrar el LOG ni la conexión. La base de datos queda a medio camino de la actualización: termínela con la misma actualización y --retoma (/RETOMA en la ventana).</translation>
    </message>
    <message>
        <source>A second signal: the program ends now, without closing its log or its connection. The database is left part-way through the update.</source>
        <translation>Una segunda señal: el programa termina ahora, sin cerrar el LOG ni la conexión. La base de datos queda a medio camino de la actualización.</translation>
    </message>
    <message>
        <source>The database engine inside this program did not return from its call in time: the program ends in the middle of it. If the next program to open a database through the same lock folder waits for good, end that program, and remove the folder&apos;s files while no program uses them (FIREBIRD_LOCK names the folder, /tmp/firebird when it is not set).</source>
        <translation>El motor de base de datos dentro de este programa no ha vuelto de su llamada a tiempo: el programa termina en mitad de ella. Si el siguiente programa que abra una base de datos por la misma carpeta de bloqueos se queda esperando para siempre, termine ese programa y borre los ficheros de la carpeta mientras ningún programa los use (FIREBIRD_LOCK indica la carpeta; /tmp/firebird cuando no está definida).</translation>
    </message>
    <message>
        <source>Ended by %1 with no update under way: none was left part-way.</source>
        <translation>Terminado por %1 sin ninguna actualización en curso: ninguna ha quedado a medias.</translation>
    </message>
    <message>
        <source>A second signal: the program ends when the database engine returns from the statement under way (at most 10 seconds).</source>
        <translation>Una segunda señal: el programa termina cuando el motor de base de datos vuelva de la sentencia en curso (como máximo 10 segundos).</translation>
    </message>
    <message>
        <source>Closing the connection to the database did not end in time: the program ends now. The log is complete; the database file is released as the program ends.</source>
        <translation>El cierre de la conexión con la base de datos no ha terminado a tiempo: el programa termina ahora. El LOG está completo; el fichero de la base de datos se libera al terminar el programa.</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>señal %1</translation>
    </message>
</context>
</TS>
