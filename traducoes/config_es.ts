<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ArquivoTexto</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation>un FIFO (tubería con nombre)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un dispositivo de caracteres</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un dispositivo de bloques</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>algo que no es un fichero normal</translation>
    </message>
    <message>
        <source>a symbolic link to %1, %2</source>
        <translation>un enlace simbólico a %1, %2</translation>
    </message>
    <message>
        <source>a symbolic link to %1, which does not exist</source>
        <translation>un enlace simbólico a %1, que no existe</translation>
    </message>
</context>
<context>
    <name>Conexao</name>
    <message>
        <source>[Firebird] SenhaAdministradorAlternativa (conexao.dat has [USUARIOPADRAOFIREBIRD]=NAO)</source>
        <translation>[Firebird] SenhaAdministradorAlternativa (conexao.dat tiene [USUARIOPADRAOFIREBIRD]=NAO)</translation>
    </message>
    <message>
        <source>The server refused the login of SYSDBA with the password of %1 in %2: write there the server&apos;s SYSDBA password; trying again with the same one cannot help</source>
        <translation>El servidor ha rechazado el inicio de sesión de SYSDBA con la contraseña de %1 en %2: escriba ahí la contraseña de SYSDBA del servidor; volver a intentarlo con la misma no sirve de nada</translation>
    </message>
    <message>
        <source>Unknown database engine code %1</source>
        <translation>Código de motor de base de datos desconocido: %1</translation>
    </message>
</context>
<context>
    <name>Configuracoes</name>
    <message>
        <source>The settings file %1 is a symbolic link (to %2) in a folder that others can write (mode %3): it holds the SYSDBA passwords and the ledger key, and they could point the link at a file of their own. Make the folder writable by its owner only (chmod go-w %4), or put the file itself in the link&apos;s place (chmod 600).</source>
        <translation>El fichero de configuración %1 es un enlace simbólico (a %2) en una carpeta en la que otros pueden escribir (modo %3): guarda las contraseñas de SYSDBA y la clave del libro (GER_SQL_EXECUTADO), y otros podrían apuntar el enlace a un fichero suyo. Deje la carpeta escribible solo por su propietario (chmod go-w %4), o ponga el propio fichero en lugar del enlace (chmod 600).</translation>
    </message>
    <message>
        <source>The settings file %1 is %2, not a file; it ships beside the program</source>
        <translation>El fichero de configuración %1 es %2, no un fichero; se instala junto al programa</translation>
    </message>
    <message>
        <source>The settings file %1 can be changed by others than root and the user running the program (mode %2, owner %3): it holds the SYSDBA passwords and the ledger key. Make it writable by its owner only (chmod 600 %1), and owned by root or by the user who runs the update.</source>
        <translation>El fichero de configuración %1 puede ser modificado por otros aparte de root y del usuario que ejecuta el programa (modo %2, propietario %3): guarda las contraseñas de SYSDBA y la clave del libro (GER_SQL_EXECUTADO). Déjelo escribible solo por su propietario (chmod 600 %1), y con propietario root o el usuario que ejecuta la actualización.</translation>
    </message>
    <message>
        <source>The settings file %1 is missing; it ships beside the program</source>
        <translation>Falta el fichero de configuración %1; se instala junto al programa</translation>
    </message>
    <message>
        <source>The settings file %1 has no setting %2</source>
        <translation>El fichero de configuración %1 no tiene el ajuste %2</translation>
    </message>
    <message>
        <source>The setting %1 in %2 is %3 bytes long; the Firebird client carries a password of at most %4 bytes: write a shorter one</source>
        <translation>El ajuste %1 en %2 tiene %3 bytes; el cliente de Firebird admite una contraseña de como máximo %4 bytes: escriba una más corta</translation>
    </message>
    <message>
        <source>The settings file %1 named by the environment&apos;s QUORVANE_INI does not exist: give the path of a quorvane.ini</source>
        <translation>El fichero de configuración %1 indicado por la variable de entorno QUORVANE_INI no existe: indique la ruta de un quorvane.ini</translation>
    </message>
    <message>
        <source>The settings file %1 named by --ini does not exist: give the path of a quorvane.ini</source>
        <translation>El fichero de configuración %1 indicado por --ini no existe: indique la ruta de un quorvane.ini</translation>
    </message>
    <message>
        <source>%1, named by the environment&apos;s QUORVANE_INI as the settings file, is not a file: give the path of a quorvane.ini</source>
        <translation>%1, indicado por la variable de entorno QUORVANE_INI como fichero de configuración, no es un fichero: indique la ruta de un quorvane.ini</translation>
    </message>
    <message>
        <source>%1, named by --ini as the settings file, is not a file: give the path of a quorvane.ini</source>
        <translation>%1, indicado por --ini como fichero de configuración, no es un fichero: indique la ruta de un quorvane.ini</translation>
    </message>
</context>
<context>
    <name>Inicio</name>
    <message>
        <source>%1 names no database: add a DATABASE= line with the database file, or host:path for a server</source>
        <translation>%1 no indica ninguna base de datos: añada una línea DATABASE= con el fichero de la base de datos, o host:ruta para un servidor</translation>
    </message>
    <message>
        <source>There is no file %1 (DATABASE= in %2): correct that line, or point /DIR= at the folder of the right %3</source>
        <translation>No existe el fichero %1 (DATABASE= en %2): corrija esa línea, o apunte /DIR= a la carpeta del %3 correcto</translation>
    </message>
    <message>
        <source>The /DIR= path %1 is not a folder: point /DIR= at the folder that holds %2</source>
        <translation>La ruta %1 de /DIR= no es una carpeta: apunte /DIR= a la carpeta que contiene %2</translation>
    </message>
    <message>
        <source>The folder %1 given with /DIR= does not exist: point /DIR= at the folder that holds %2</source>
        <translation>La carpeta %1 indicada con /DIR= no existe: apunte /DIR= a la carpeta que contiene %2</translation>
    </message>
    <message>
        <source>%1 in %2 is %3, not a text file: put the settings file itself there, or point /DIR= at the folder that holds it</source>
        <translation>%1 en %2 es %3, no un fichero de texto: ponga ahí el propio fichero de configuración, o apunte /DIR= a la carpeta que lo contiene</translation>
    </message>
    <message>
        <source>%1 not found in %2: write it there, or point /DIR= at the folder that holds it</source>
        <translation>%1 no encontrado en %2: créelo ahí, o apunte /DIR= a la carpeta que lo contiene</translation>
    </message>
    <message>
        <source>Line %1 of %2: &quot;%3&quot; names none of INTERBASE, ORACLE, DB2 and SQLSERVER, so the database is taken as SQL Server, as the update tools have always taken such a line; for Firebird write BANCODADOS=INTERBASE</source>
        <translation>Línea %1 de %2: &quot;%3&quot; no indica ninguno de INTERBASE, ORACLE, DB2 y SQLSERVER, así que la base de datos se toma como SQL Server, como las herramientas de actualización siempre han tomado una línea así; para Firebird escriba BANCODADOS=INTERBASE</translation>
    </message>
    <message>
        <source>Line %1 of %2: the value of %3 holds a control character (code %4); remove it and save the file as plain text</source>
        <translation>Línea %1 de %2: el valor de %3 contiene un carácter de control (código %4); quítelo y guarde el fichero como texto plano</translation>
    </message>
</context>
<context>
    <name>Senha</name>
    <message>
        <source>The password file gives an empty password (its length mark is not valid)</source>
        <translation>El fichero de contraseña da una contraseña vacía (su marca de longitud no es válida)</translation>
    </message>
    <message>
        <source>The password file&apos;s line is too short (%1 characters) for the length it announces; the password is taken as empty</source>
        <translation>La línea del fichero de contraseña es demasiado corta (%1 caracteres) para la longitud que anuncia; la contraseña se toma como vacía</translation>
    </message>
    <message>
        <source>The password is empty</source>
        <translation>La contraseña está vacía</translation>
    </message>
    <message>
        <source>The password is longer than %1 characters</source>
        <translation>La contraseña tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>The password may hold only the printable ASCII characters (codes 33 to 126): no blanks, accents or control characters</source>
        <translation>La contraseña solo puede contener los caracteres ASCII imprimibles (códigos 33 a 126): sin espacios, acentos ni caracteres de control</translation>
    </message>
</context>
</TS>
