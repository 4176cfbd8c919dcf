<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Cifra</name>
    <message>
        <source>libsodium could not be initialised</source>
        <translation>Não foi possível inicializar a libsodium</translation>
    </message>
    <message>
        <source>The value is not an enciphered ledger text</source>
        <translation>O valor não é um texto cifrado do livro (GER_SQL_EXECUTADO)</translation>
    </message>
    <message>
        <source>The value cannot be opened with this secret key</source>
        <translation>O valor não pode ser aberto com esta chave secreta</translation>
    </message>
    <message>
        <source>The value is not a sealed ledger text</source>
        <translation>O valor não é um texto selado do livro (GER_SQL_EXECUTADO)</translation>
    </message>
    <message>
        <source>The ledger public key is not the base64 text of a %1-byte key</source>
        <translation>A chave pública do livro (GER_SQL_EXECUTADO) não é o texto base64 de uma chave de %1 bytes</translation>
    </message>
    <message>
        <source>No ledger public key is configured</source>
        <translation>Nenhuma chave pública do livro (GER_SQL_EXECUTADO) está configurada</translation>
    </message>
    <message>
        <source>The ledger public key shares no secret with any key (a point of small order)</source>
        <translation>A chave pública do livro (GER_SQL_EXECUTADO) não compartilha segredo com nenhuma chave (um ponto de ordem pequena)</translation>
    </message>
    <message>
        <source>The statement could not be enciphered for the ledger</source>
        <translation>Não foi possível cifrar o comando para o livro (GER_SQL_EXECUTADO)</translation>
    </message>
    <message>
        <source>The secret key is not the base64 text of a %1-byte key</source>
        <translation>A chave secreta não é o texto base64 de uma chave de %1 bytes</translation>
    </message>
</context>
<context>
    <name>ConexaoQt</name>
    <message>
        <source>The driver name holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>O nome do driver contém &quot;};&quot;, que o driver FreeTDS não consegue ler na sua string de conexão: escolha um sem isso</translation>
    </message>
    <message>
        <source>The database holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>O banco de dados contém &quot;};&quot;, que o driver FreeTDS não consegue ler na sua string de conexão: escolha um sem isso</translation>
    </message>
    <message>
        <source>The server name holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>O nome do servidor contém &quot;};&quot;, que o driver FreeTDS não consegue ler na sua string de conexão: escolha um sem isso</translation>
    </message>
    <message>
        <source>The user name holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>O nome de usuário contém &quot;};&quot;, que o driver FreeTDS não consegue ler na sua string de conexão: escolha um sem isso</translation>
    </message>
    <message>
        <source>The password holds &quot;};&quot;, which the FreeTDS driver cannot read from its connection string: choose one without it</source>
        <translation>A senha contém &quot;};&quot;, que o driver FreeTDS não consegue ler na sua string de conexão: escolha uma sem isso</translation>
    </message>
    <message>
        <source>%1. Another program has this database open: close it, or wait for it to finish, and try again</source>
        <translation>%1. Outro programa está com este banco de dados aberto: feche-o, ou espere que ele termine, e tente de novo</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Campo &apos;%1&apos; não encontrado</translation>
    </message>
    <message>
        <source>The dataset has no current row</source>
        <translation>O conjunto de dados não tem linha atual</translation>
    </message>
    <message>
        <source>Field index %1 out of range</source>
        <translation>Índice de campo %1 fora do intervalo</translation>
    </message>
    <message>
        <source>The dataset has no connection</source>
        <translation>O conjunto de dados não tem conexão</translation>
    </message>
    <message>
        <source>The Firebird user name is %1 bytes long; the Firebird client carries at most %2: choose a shorter one</source>
        <translation>O nome de usuário do Firebird tem %1 bytes; o cliente do Firebird leva no máximo %2: escolha um mais curto</translation>
    </message>
    <message>
        <source>The Firebird password is %1 bytes long; the Firebird client carries at most %2: choose a shorter one</source>
        <translation>A senha do Firebird tem %1 bytes; o cliente do Firebird leva no máximo %2: escolha uma mais curta</translation>
    </message>
    <message>
        <source>Database driver %1 (%2) is not available on this machine</source>
        <translation>O driver de banco de dados %1 (%2) não está disponível nesta máquina</translation>
    </message>
    <message>
        <source>The database could not be opened</source>
        <translation>Não foi possível abrir o banco de dados</translation>
    </message>
    <message>
        <source>The transaction could not be committed</source>
        <translation>Não foi possível confirmar a transação</translation>
    </message>
</context>
<context>
    <name>ConexaoVazia</name>
    <message>
        <source>The statement was not executed: this connection has no database behind it, so nothing can take effect (%1). Name a database to execute statements on it.</source>
        <translation>O comando não foi executado: esta conexão não tem banco de dados por trás, então nada pode ter efeito (%1). Indique um banco de dados para executar comandos nele.</translation>
    </message>
    <message>
        <source>Column %1 was read from a query that returned no row (%2)</source>
        <translation>A coluna %1 foi lida de uma consulta que não retornou linha (%2)</translation>
    </message>
    <message>
        <source>The routine was not executed: this connection has no database behind it, so nothing can take effect (%1). Name a database to execute statements on it.</source>
        <translation>A rotina não foi executada: esta conexão não tem banco de dados por trás, então nada pode ter efeito (%1). Indique um banco de dados para executar comandos nele.</translation>
    </message>
</context>
<context>
    <name>FirebirdDireto</name>
    <message>
        <source>The Firebird connection has no handle</source>
        <translation>A conexão do Firebird não tem handle</translation>
    </message>
    <message>
        <source>Parameter %1 is %2 bytes long; a Firebird text parameter carries at most 32,765</source>
        <translation>O parâmetro %1 tem %2 bytes; um parâmetro de texto do Firebird leva no máximo 32.765</translation>
    </message>
    <message>
        <source>Parameter %1 is not a date and time</source>
        <translation>O parâmetro %1 não é uma data e hora</translation>
    </message>
    <message>
        <source>The statement cannot be kept prepared here</source>
        <translation>O comando não pode ser mantido preparado aqui</translation>
    </message>
</context>
<context>
    <name>PortaBanco</name>
    <message>
        <source>Column %1: &apos;%2&apos; is not an integer</source>
        <translation>Coluna %1: &apos;%2&apos; não é um número inteiro</translation>
    </message>
    <message>
        <source>Column %1: &apos;%2&apos; is not a Boolean</source>
        <translation>Coluna %1: &apos;%2&apos; não é um valor booleano</translation>
    </message>
    <message>
        <source>Column %1: &apos;%2&apos; is not a date</source>
        <translation>Coluna %1: &apos;%2&apos; não é uma data</translation>
    </message>
    <message>
        <source>The database server sent no answer for %1 s: its program may be stopped or hung, or the address may lead to something that is not a database server. Check that the server is running and reachable, then try again (%2)</source>
        <translation>O servidor de banco de dados não respondeu por %1 s: o programa dele pode estar parado ou travado, ou o endereço pode levar a algo que não é um servidor de banco de dados. Verifique se o servidor está rodando e acessível, depois tente de novo (%2)</translation>
    </message>
    <message>
        <source>The connection is closed</source>
        <translation>A conexão está fechada</translation>
    </message>
</context>
<context>
    <name>Processo</name>
    <message>
        <source>Warning: core dumps could not be turned off (setrlimit: %1): a crash could write the passwords this program holds to disk.</source>
        <translation>Aviso: não foi possível desligar os core dumps (setrlimit: %1): uma queda do programa poderia gravar em disco as senhas que ele guarda.</translation>
    </message>
    <message>
        <source>Warning: the process could not be made non-dumpable (prctl: %1); its memory, passwords included, stays readable to a debugger of the same user.</source>
        <translation>Aviso: não foi possível proteger a memória do processo contra despejo (prctl: %1); a memória dele, senhas inclusive, continua legível para um depurador do mesmo usuário.</translation>
    </message>
</context>
<context>
    <name>Sinais</name>
    <message>
        <source>%1 received: the run stops after the statement under way (a second signal after 3 seconds ends the program at once).</source>
        <translation>%1 recebido: a execução para depois do comando em andamento (um segundo sinal após 3 segundos encerra o programa na hora).</translation>
    </message>
    <message>
        <source>Run ended by a second signal in the middle of a statement, without closing its log or its connection. The database is left part-way through the update: finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Execução encerrada por um segundo sinal no meio de um comando, sem fechar o LOG nem a conexão. O banco de dados fica no meio da atualização: termine-a com a mesma atualização e --retoma (/RETOMA na janela).</translation>
    </message>
    <message>
        <source>A second signal: the program ends now, without closing its log or its connection. The database is left part-way through the update.</source>
        <translation>Um segundo sinal: o programa termina agora, sem fechar o LOG nem a conexão. O banco de dados fica no meio da atualização.</translation>
    </message>
    <message>
        <source>The database engine inside this program did not return from its call in time: the program ends in the middle of it. If the next program to open a database through the same lock folder waits for good, end that program, and remove the folder&apos;s files while no program uses them (FIREBIRD_LOCK names the folder, /tmp/firebird when it is not set).</source>
        <translation>O motor de banco de dados dentro deste programa não retornou da chamada a tempo: o programa termina no meio dela. Se o próximo programa a abrir um banco de dados pela mesma pasta de travas ficar esperando para sempre, encerre esse programa e apague os arquivos da pasta enquanto nenhum programa os usa (FIREBIRD_LOCK indica a pasta; /tmp/firebird quando não está definida).</translation>
    </message>
    <message>
        <source>Ended by %1 with no update under way: none was left part-way.</source>
        <translation>Encerrado por %1 sem atualização em andamento: nenhuma ficou pela metade.</translation>
    </message>
    <message>
        <source>A second signal: the program ends when the database engine returns from the statement under way (at most 10 seconds).</source>
        <translation>Um segundo sinal: o programa termina quando o motor de banco de dados retornar do comando em andamento (no máximo 10 segundos).</translation>
    </message>
    <message>
        <source>Closing the connection to the database did not end in time: the program ends now. The log is complete; the database file is released as the program ends.</source>
        <translation>O fechamento da conexão com o banco de dados não terminou a tempo: o programa termina agora. O LOG está completo; o arquivo do banco de dados é liberado quando o programa termina.</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>sinal %1</translation>
    </message>
</context>
</TS>
