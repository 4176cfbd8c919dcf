<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>InicioExecucao</name>
    <message>
        <source>The run was not started and nothing was changed.</source>
        <translation>La ejecución no se inició y no se modificó nada.</translation>
    </message>
    <message>
        <source>Another update of this database is running (%1): it holds the run lock.
This run was not started and nothing was changed. Wait for the other update to end; then start this one again if it is still needed.</source>
        <translation>Otra actualización de esta base de datos está en curso (%1): tiene el bloqueo de ejecución.
Esta ejecución no se inició y no se modificó nada. Espere a que termine la otra actualización; luego inicie esta de nuevo si todavía es necesaria.</translation>
    </message>
    <message>
        <source>Another update of this database is running (%1): it holds the run lock, taken by %2.
This run was not started and nothing was changed. Wait for the other update to end; then start this one again if it is still needed.</source>
        <translation>Otra actualización de esta base de datos está en curso (%1): tiene el bloqueo de ejecución, tomado por %2.
Esta ejecución no se inició y no se modificó nada. Espere a que termine la otra actualización; luego inicie esta de nuevo si todavía es necesaria.</translation>
    </message>
    <message>
        <source>If that update no longer runs (its machine went down, or its network was lost: the server keeps such a connection for hours), end its connection with &quot;quorvane-cli executa --libera-trava&quot; and the /DIR= of this run, then start this one again.</source>
        <translation>Si esa actualización ya no se ejecuta (su máquina se cayó, o perdió la red: el servidor mantiene una conexión así durante horas), termine su conexión con &quot;quorvane-cli executa --libera-trava&quot; y el /DIR= de esta ejecución; luego inicie esta de nuevo.</translation>
    </message>
    <message>
        <source>[Livro] ChavePublica of %1</source>
        <translation>[Livro] ChavePublica de %1</translation>
    </message>
    <message>
        <source>The ledger public key is not configured (%1).
The script was not run.</source>
        <translation>La clave pública del libro (GER_SQL_EXECUTADO) no está configurada (%1).
El script no fue ejecutado.</translation>
    </message>
    <message>
        <source>The ledger public key is not usable (%1): %2
The script was not run.</source>
        <translation>La clave pública del libro (GER_SQL_EXECUTADO) no se puede usar (%1): %2
El script no fue ejecutado.</translation>
    </message>
    <message>
        <source>The ledger public key is not usable (%1): it seals nothing, so no statement could be recorded (all zeros, or another point that is no key pair&apos;s public half). Put there the ChavePublica line that &quot;quorvane-cli livro chaves&quot; printed with the secret key support keeps.
The script was not run.</source>
        <translation>La clave pública del libro (GER_SQL_EXECUTADO) no se puede usar (%1): no cifra nada, así que ninguna sentencia podría registrarse (todo ceros, u otro punto que no es la mitad pública de ningún par de claves). Ponga allí la línea ChavePublica que &quot;quorvane-cli livro chaves&quot; imprimió junto con la clave secreta que guarda soporte.
El script no fue ejecutado.</translation>
    </message>
    <message>
        <source>The database %1 is read-only: an update cannot change anything in it. Make it read-write (gfix -mode read_write, as its owner or SYSDBA), then start the update again.
The run was not started and nothing was changed.</source>
        <translation>La base de datos %1 es de solo lectura: una actualización no puede cambiar nada en ella. Póngala en lectura y escritura (gfix -mode read_write, como su propietario o SYSDBA) y luego inicie de nuevo la actualización.
La ejecución no se inició y no se modificó nada.</translation>
    </message>
</context>
</TS>
