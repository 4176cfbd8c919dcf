<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>InicioExecucao</name>
    <message>
        <source>The run was not started and nothing was changed.</source>
        <translation>A execução não foi iniciada e nada foi alterado.</translation>
    </message>
    <message>
        <source>Another update of this database is running (%1): it holds the run lock.
This run was not started and nothing was changed. Wait for the other update to end; then start this one again if it is still needed.</source>
        <translation>Outra atualização deste banco de dados está em andamento (%1): ela detém a trava de execução.
Esta execução não foi iniciada e nada foi alterado. Aguarde o fim da outra atualização; depois inicie esta novamente, se ainda for necessária.</translation>
    </message>
    <message>
        <source>Another update of this database is running (%1): it holds the run lock, taken by %2.
This run was not started and nothing was changed. Wait for the other update to end; then start this one again if it is still needed.</source>
        <translation>Outra atualização deste banco de dados está em andamento (%1): ela detém a trava de execução, tomada por %2.
Esta execução não foi iniciada e nada foi alterado. Aguarde o fim da outra atualização; depois inicie esta novamente, se ainda for necessária.</translation>
    </message>
    <message>
        <source>If that update no longer runs (its machine went down, or its network was lost: the server keeps such a connection for hours), end its connection with &quot;quorvane-cli executa --libera-trava&quot; and the /DIR= of this run, then start this one again.</source>
        <translation>Se essa atualização não estiver mais rodando (a máquina dela caiu, ou ela perdeu a rede: o servidor mantém uma conexão assim por horas), encerre a conexão dela com &quot;quorvane-cli executa --libera-trava&quot; e o /DIR= desta execução; depois inicie esta novamente.</translation>
    </message>
    <message>
        <source>[Livro] ChavePublica of %1</source>
        <translation>[Livro] ChavePublica de %1</translation>
    </message>
    <message>
        <source>The ledger public key is not configured (%1).
The script was not run.</source>
        <translation>A chave pública do livro (GER_SQL_EXECUTADO) não está configurada (%1).
O script não foi executado.</translation>
    </message>
    <message>
        <source>The ledger public key is not usable (%1): %2
The script was not run.</source>
        <translation>A chave pública do livro (GER_SQL_EXECUTADO) não pode ser usada (%1): %2
O script não foi executado.</translation>
    </message>
    <message>
        <source>The ledger public key is not usable (%1): it seals nothing, so no statement could be recorded (all zeros, or another point that is no key pair&apos;s public half). Put there the ChavePublica line that &quot;quorvane-cli livro chaves&quot; printed with the secret key support keeps.
The script was not run.</source>
        <translation>A chave pública do livro (GER_SQL_EXECUTADO) não pode ser usada (%1): ela não cifra nada, então nenhum comando poderia ser registrado (só zeros, ou outro ponto que não é a metade pública de nenhum par de chaves). Coloque ali a linha ChavePublica que &quot;quorvane-cli livro chaves&quot; imprimiu junto com a chave secreta que o suporte guarda.
O script não foi executado.</translation>
    </message>
    <message>
        <source>The database %1 is read-only: an update cannot change anything in it. Make it read-write (gfix -mode read_write, as its owner or SYSDBA), then start the update again.
The run was not started and nothing was changed.</source>
        <translation>O banco de dados %1 é somente leitura: uma atualização não pode alterar nada nele. Torne-o de leitura e gravação (gfix -mode read_write, como seu dono ou SYSDBA) e depois inicie a atualização novamente.
A execução não foi iniciada e nada foi alterado.</translation>
    </message>
</context>
</TS>
