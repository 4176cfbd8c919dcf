<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Cabecalho</name>
    <message>
        <source>... and %1 more, up to %2</source>
        <translation>... e mais %1, até %2</translation>
    </message>
    <message>
        <source>An earlier run of this update to %1 did not finish: it left the database at %1X. To finish it, run &quot;quorvane-cli executa --retoma&quot; (in the window: quorvane /RETOMA). The README section &quot;An update that did not finish&quot; says how to see first what was applied (quorvane-cli verifica) and how to go on.</source>
        <translation>Uma execução anterior desta atualização para %1 não terminou: deixou o banco de dados em %1X. Para terminá-la, rode &quot;quorvane-cli executa --retoma&quot; (na janela: quorvane /RETOMA). A seção &quot;An update that did not finish&quot; do README diz como ver antes o que foi aplicado (quorvane-cli verifica) e como prosseguir.</translation>
    </message>
    <message>
        <source>A run would end with an error at the header value &quot;%1&quot;: %2</source>
        <translation>Uma execução terminaria com um erro no valor de cabeçalho &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The script cannot be read to its end: %1</source>
        <translation>O script não pode ser lido até o fim: %1</translation>
    </message>
</context>
<context>
    <name>ConfereScript</name>
    <message>
        <source>%1.%2 is added with DEFAULT %3 and may be NULL: Oracle and DB2 give the rows already in the table the default, on %4 they stay NULL.</source>
        <translation>%1.%2 é adicionada com DEFAULT %3 e pode ser NULL: Oracle e DB2 dão o valor padrão às linhas que já estão na tabela, em %4 elas ficam NULL.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> e </translation>
    </message>
    <message>
        <source>right after it, add {GUID_%1}UPDATE %2 SET %3 = %4 WHERE %3 IS NULL;</source>
        <translation>logo depois dele, acrescente {GUID_%1}UPDATE %2 SET %3 = %4 WHERE %3 IS NULL;</translation>
    </message>
    <message>
        <source>the %1 name %2 is a reserved word there.</source>
        <translation>o nome de %1 %2 é uma palavra reservada ali.</translation>
    </message>
    <message>
        <source>choose another name (see the engines&apos; lists in engine/LimitesMotores.cpp).</source>
        <translation>escolha outro nome (veja as listas dos motores em engine/LimitesMotores.cpp).</translation>
    </message>
    <message>
        <source> (written %1)</source>
        <translation> (escrito %1)</translation>
    </message>
    <message>
        <source>the %1 name %2%3 has %4 characters; %5 takes %6.</source>
        <translation>o nome de %1 %2%3 tem %4 caracteres; %5 aceita %6.</translation>
    </message>
    <message>
        <source>write the statement so that the translation fits the name (ALTER TABLE ... ADD CONSTRAINT, CREATE INDEX, ALTER TABLE ... DROP CONSTRAINT), or give the name at most %1 characters.</source>
        <translation>escreva o comando de modo que a tradução ajuste o nome (ALTER TABLE ... ADD CONSTRAINT, CREATE INDEX, ALTER TABLE ... DROP CONSTRAINT), ou dê ao nome no máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>give the name at most %1 characters.</source>
        <translation>dê ao nome no máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>the %1 names %2 (line %3) and %4 both become %5 on DB2: this statement fails there.</source>
        <translation>os nomes de %1 %2 (linha %3) e %4 viram ambos %5 no DB2: este comando falha ali.</translation>
    </message>
    <message>
        <source>rename one so that they differ in their last 18 characters once their &quot;_&quot; are taken out.</source>
        <translation>renomeie um deles para que difiram nos últimos 18 caracteres depois de tirados os &quot;_&quot;.</translation>
    </message>
    <message>
        <source>the statement does not translate for %1: %2</source>
        <translation>o comando não se traduz para %1: %2</translation>
    </message>
    <message>
        <source>write it so that the translation takes it (or give %1 its own statement with an engine tag).</source>
        <translation>escreva-o de modo que a tradução o aceite (ou dê a %1 um comando próprio, com a marca do motor).</translation>
    </message>
    <message>
        <source>the translation for %1 rewrites the literal &apos;%2&apos;: %1 would store other text.</source>
        <translation>a tradução para %1 reescreve o literal &apos;%2&apos;: %1 gravaria outro texto.</translation>
    </message>
    <message>
        <source>reword it so that no translation rule matches it (type words such as &quot; DATE&quot;, &quot; NUMBER&quot;, &quot;TIMESTAMP&quot;, &quot; RAW&quot;, &quot; CLOB&quot; and &quot;VARCHAR2&quot; are replaced wherever they stand, in any case), or give %1 its own statement with an engine tag.</source>
        <translation>reescreva-o de modo que nenhuma regra de tradução o alcance (palavras de tipo como &quot; DATE&quot;, &quot; NUMBER&quot;, &quot;TIMESTAMP&quot;, &quot; RAW&quot;, &quot; CLOB&quot; e &quot;VARCHAR2&quot; são trocadas onde quer que estejam, em maiúsculas ou minúsculas), ou dê a %1 um comando próprio, com a marca do motor.</translation>
    </message>
    <message>
        <source>the translation for %1 rewrites the name %2: the statement would act on another name there, or fail.</source>
        <translation>a tradução para %1 reescreve o nome %2: ali o comando agiria sobre outro nome, ou falharia.</translation>
    </message>
    <message>
        <source>rename it so that it holds none of the words the translation replaces (NUMBER, DATE, TIMESTAMP, RAW, CLOB, BLOB, COLUMN, MODIFY and the like).</source>
        <translation>renomeie-o para que não contenha nenhuma das palavras que a tradução troca (NUMBER, DATE, TIMESTAMP, RAW, CLOB, BLOB, COLUMN, MODIFY e semelhantes).</translation>
    </message>
    <message>
        <source>line %1: the marker &quot;%2&quot; does not end with &quot;;&quot; on its own line, so the lines after it up to the next &quot;;&quot; are part of the comment and never run; end the marker with &quot;;&quot;.</source>
        <translation>linha %1: a marca &quot;%2&quot; não termina com &quot;;&quot; na própria linha, então as linhas seguintes até o próximo &quot;;&quot; fazem parte do comentário e nunca são executadas; termine a marca com &quot;;&quot;.</translation>
    </message>
    <message>
        <source>%1:%2: %3 [%4] %5 Fix: %6</source>
        <translation>%1:%2: %3 [%4] %5 Correção: %6</translation>
    </message>
</context>
<context>
    <name>EspacoDisco</name>
    <message>
        <source>The free disk space for the database was not checked: %1 is not a file this program can see (an alias?). Make sure its disk has room for the update.</source>
        <translation>O espaço livre em disco para o banco de dados não foi verificado: %1 não é um arquivo que este programa enxergue (um alias?). Confira se o disco dele tem espaço para a atualização.</translation>
    </message>
    <message>
        <source>the database %1 (%2) may grow by its own size, plus %3 for the engine&apos;s work</source>
        <translation>o banco de dados %1 (%2) pode crescer o próprio tamanho, mais %3 para o trabalho do motor</translation>
    </message>
    <message>
        <source>%1 for the log</source>
        <translation>%1 para o LOG</translation>
    </message>
    <message>
        <source>%1 has %2 free; the run wants %3 there: %4.</source>
        <translation>%1 tem %2 livres; a execução precisa de %3 ali: %4.</translation>
    </message>
    <message>
        <source>%1, plus %2</source>
        <translation>%1, mais %2</translation>
    </message>
    <message>
        <source>Too little free disk space to start the update.
%1
Make room there and start the update again. Nothing was done.</source>
        <translation>Espaço livre em disco insuficiente para iniciar a atualização.
%1
Libere espaço ali e inicie a atualização de novo. Nada foi feito.</translation>
    </message>
</context>
<context>
    <name>ExecutaScript</name>
    <message>
        <source>Run stopped: %1</source>
        <translation>Execução parada: %1</translation>
    </message>
    <message>
        <source>Run stopped by an error %1: %2</source>
        <translation>Execução parada por um erro %1: %2</translation>
    </message>
    <message>
        <source>Run stopped %1, before its first keyed statement: %2</source>
        <translation>Execução parada %1, antes do seu primeiro comando com chave: %2</translation>
    </message>
    <message>
        <source>Run stopped %1: another update of this database took the run lock once the ledger %2 was made, and this run went no further.</source>
        <translation>Execução parada %1: outra atualização deste banco de dados tomou a trava de execução assim que o livro %2 foi criado, e esta execução não foi adiante.</translation>
    </message>
    <message>
        <source>No built-in routine is named &quot;%1&quot;</source>
        <translation>Nenhuma rotina interna se chama &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Failures logged: %1</source>
        <translation>Falhas registradas no LOG: %1</translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation>Arquivo de LOG: %1</translation>
    </message>
    <message>
        <source>Keyed statements that took effect without their ledger record: %1 (the next run will log them as failures)</source>
        <translation>Comandos com chave que fizeram efeito sem o seu registro no livro: %1 (a próxima execução vai registrá-los no LOG como falhas)</translation>
    </message>
    <message>
        <source>before the first statement</source>
        <translation>antes do primeiro comando</translation>
    </message>
    <message>
        <source>after statement %1, line %2 (&quot;%3&quot;)</source>
        <translation>depois do comando %1, linha %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>working on statement %1, line %2 (&quot;%3&quot;)</source>
        <translation>executando o comando %1, linha %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>recording statement %1, line %2 (&quot;%3&quot;) in the ledger %4</source>
        <translation>registrando o comando %1, linha %2 (&quot;%3&quot;), no livro %4</translation>
    </message>
    <message>
        <source>Run interrupted by %1 %2. The database is left part-way through the update: finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Execução interrompida por %1 %2. O banco de dados ficou no meio da atualização: termine-a com a mesma atualização e --retoma (/RETOMA na janela).</translation>
    </message>
    <message>
        <source>Run interrupted by %1 %2: nothing of the update was done. Start it again when it is wanted.</source>
        <translation>Execução interrompida por %1 %2: nada da atualização foi feito. Inicie-a de novo quando quiser.</translation>
    </message>
    <message>
        <source>Run interrupted by %1 %2, before any statement that changes the database: nothing of the update was done. Start it again when it is wanted.</source>
        <translation>Execução interrompida por %1 %2, antes de qualquer comando que altere o banco de dados: nada da atualização foi feito. Inicie-a de novo quando quiser.</translation>
    </message>
    <message>
        <source>
The run stopped %1, before its first keyed statement: only the statements up to there were run.</source>
        <translation>
A execução parou %1, antes do seu primeiro comando com chave: só os comandos até ali foram executados.</translation>
    </message>
    <message>
        <source>Another update of this database is running (%1): it took the run lock once the ledger %3 was made, and this run stopped %2. Only the statements up to there were run.
Wait for the other update to end; then start this one again if it is still needed.</source>
        <translation>Outra atualização deste banco de dados está em execução (%1): ela tomou a trava de execução assim que o livro %3 foi criado, e esta execução parou %2. Só os comandos até ali foram executados.
Espere a outra atualização terminar; depois inicie esta de novo, se ainda for necessária.</translation>
    </message>
    <message>
        <source>The connection to the database was lost %1: %2. The database may be left part-way through the update: once it can be reached again, finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>A conexão com o banco de dados foi perdida %1: %2. O banco de dados pode ter ficado no meio da atualização: quando ele voltar a responder, termine-a com a mesma atualização e --retoma (/RETOMA na janela).</translation>
    </message>
    <message>
        <source> The statement itself took effect: that run does it again, and a failure of it logged there may only say it is done already.</source>
        <translation> O próprio comando fez efeito: aquela execução o faz de novo, e uma falha dele registrada ali pode apenas dizer que ele já está feito.</translation>
    </message>
    <message>
        <source>The database ran out of room %1: %2. The run stops here and the database is left part-way through the update: make room for it (space on its disk, or a larger tablespace, file group or log), then finish it with the same update and --retoma (/RETOMA in the window).%3</source>
        <translation>O banco de dados ficou sem espaço %1: %2. A execução para aqui e o banco de dados fica no meio da atualização: libere espaço para ele (espaço no disco, ou um tablespace, file group ou log maior), depois termine-a com a mesma atualização e --retoma (/RETOMA na janela).%3</translation>
    </message>
    <message>
        <source>%1 came after the last statement: the update is complete.</source>
        <translation>%1 chegou depois do último comando: a atualização está completa.</translation>
    </message>
    <message>
        <source>after the last statement</source>
        <translation>depois do último comando</translation>
    </message>
    <message>
        <source>Run ended %1 by the program&apos;s own exit, without a signal (the window ends it when its display goes away: an X server or a remote session lost). The database is left part-way through the update: finish it with the same update and --retoma (/RETOMA in the window).</source>
        <translation>Execução encerrada %1 pela saída do próprio programa, sem sinal (a janela a encerra quando a sua tela some: um servidor X ou uma sessão remota perdidos). O banco de dados ficou no meio da atualização: termine-a com a mesma atualização e --retoma (/RETOMA na janela).</translation>
    </message>
</context>
<context>
    <name>LeitorScript</name>
    <message>
        <source>The script ends without &quot;;&quot;: the statement that begins on line %1 has no terminator: &quot;%2&quot;</source>
        <translation>O script termina sem &quot;;&quot;: o comando que começa na linha %1 não tem terminador: &quot;%2&quot;</translation>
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
        <translation>tabela</translation>
    </message>
    <message>
        <source>column</source>
        <translation>coluna</translation>
    </message>
    <message>
        <source>constraint</source>
        <translation>restrição</translation>
    </message>
    <message>
        <source>index</source>
        <translation>índice</translation>
    </message>
    <message>
        <source>sequence</source>
        <translation>sequência</translation>
    </message>
</context>
<context>
    <name>Livro</name>
    <message>
        <source>The update creates it as a table with the columns GUID_SQL (50 characters, its primary key), SQL_EXECUTADO (a text large object) and DTA_EXECUCAO (a timestamp).</source>
        <translation>A atualização o cria como uma tabela com as colunas GUID_SQL (50 caracteres, a sua chave primária), SQL_EXECUTADO (um objeto grande de texto) e DTA_EXECUCAO (um timestamp).</translation>
    </message>
    <message>
        <source>The ledger GER_SQL_EXECUTADO is a view, not a table: the records of the run cannot be kept in it. Rename or drop the view, so that the update creates the table, then start the update again. %1</source>
        <translation>O livro GER_SQL_EXECUTADO é uma visão, não uma tabela: os registros da execução não podem ser guardados nele. Renomeie ou apague a visão, para que a atualização crie a tabela, depois inicie a atualização de novo. %1</translation>
    </message>
    <message>
        <source>The ledger GER_SQL_EXECUTADO has no column %1, which every record of the run fills. Add the column, or rename the table so that the update creates it anew, then start the update again. %2</source>
        <translation>O livro GER_SQL_EXECUTADO não tem a coluna %1, que todo registro da execução preenche. Acrescente a coluna, ou renomeie a tabela para que a atualização a crie de novo, depois inicie a atualização de novo. %2</translation>
    </message>
    <message>
        <source>The column GUID_SQL of the ledger GER_SQL_EXECUTADO holds %1 characters, and the keys of this update are %2 long: every record of the run would fail. Widen it to 50 characters, as the update creates it, then start the update again.</source>
        <translation>A coluna GUID_SQL do livro GER_SQL_EXECUTADO comporta %1 caracteres, e as chaves desta atualização têm %2: todo registro da execução falharia. Aumente-a para 50 caracteres, como a atualização a cria, depois inicie a atualização de novo.</translation>
    </message>
    <message>
        <source>The ledger GER_SQL_EXECUTADO cannot be read after the statements of the update that create it (%1): no statement of the run could be recorded. Their failures are not logged (they are marked TRY): check that the database user may create tables there, or create the ledger as the update does, then start the update again.</source>
        <translation>O livro GER_SQL_EXECUTADO não pode ser lido depois dos comandos da atualização que o criam (%1): nenhum comando da execução poderia ser registrado. As falhas deles não vão para o LOG (estão marcados com TRY): confira se o usuário do banco de dados pode criar tabelas ali, ou crie o livro como a atualização o cria, depois inicie a atualização de novo.</translation>
    </message>
</context>
<context>
    <name>LogExecucao</name>
    <message>
        <source>The log file %1 cannot be created: %2. Check that its folder exists, can be written and has room, then start the update again.</source>
        <translation>O arquivo de LOG %1 não pode ser criado: %2. Confira se a pasta dele existe, aceita gravação e tem espaço, depois inicie a atualização de novo.</translation>
    </message>
    <message>
        <source>The log file %1 is not open</source>
        <translation>O arquivo de LOG %1 não está aberto</translation>
    </message>
    <message>
        <source>The log file %1 cannot be written: %2; its last line is cut (%3)</source>
        <translation>O arquivo de LOG %1 não pode ser gravado: %2; a sua última linha ficou cortada (%3)</translation>
    </message>
    <message>
        <source>The log file %1 cannot be written: %2. The run stops here: make room on that disk, or free the folder, and run the update again.</source>
        <translation>O arquivo de LOG %1 não pode ser gravado: %2. A execução para aqui: libere espaço nesse disco, ou libere a pasta, e rode a atualização de novo.</translation>
    </message>
    <message>
        <source>The log file %1 already exists and belongs to another run: this run was not started. Move the old logs out of %2 and start the update again.</source>
        <translation>O arquivo de LOG %1 já existe e pertence a outra execução: esta execução não foi iniciada. Tire os LOGs antigos de %2 e inicie a atualização de novo.</translation>
    </message>
</context>
<context>
    <name>PaginasSemTabela</name>
    <message>
        <source>The database holds pages of relation id %1 that belong to no table: a table creation was cut off (a killed run). Firebird gives that id to the next table created and builds it without its columns, so a run would leave that table unusable. Before any run, back the database up and restore it: gbak -b -user SYSDBA %2 copia.fbk, then gbak -c -user SYSDBA copia.fbk on a new file, and point conexao.dat at it.</source>
        <translation>O banco de dados contém páginas da relação de id %1 que não pertencem a nenhuma tabela: a criação de uma tabela foi cortada (uma execução morta). O Firebird dá esse id à próxima tabela criada e a monta sem as suas colunas, então uma execução deixaria essa tabela inutilizável. Antes de qualquer execução, faça o backup do banco de dados e restaure-o: gbak -b -user SYSDBA %2 copia.fbk, depois gbak -c -user SYSDBA copia.fbk num arquivo novo, e aponte o conexao.dat para ele.</translation>
    </message>
</context>
<context>
    <name>TravaExecucao</name>
    <message>
        <source>%1: this update runs without the lock that keeps a second update of the same database out. Make sure no other update of it is running.</source>
        <translation>%1: esta atualização roda sem a trava que impede uma segunda atualização do mesmo banco de dados. Confira se nenhuma outra atualização dele está em execução.</translation>
    </message>
    <message>
        <source>%1: this update takes the lock that keeps a second update of the same database out once its script has made the ledger and its primary key. Until then, make sure no other update of it is running.</source>
        <translation>%1: esta atualização toma a trava que impede uma segunda atualização do mesmo banco de dados assim que o seu script tiver criado o livro e a chave primária dele. Até lá, confira se nenhuma outra atualização dele está em execução.</translation>
    </message>
    <message>
        <source>Nothing was done.</source>
        <translation>Nada foi feito.</translation>
    </message>
    <message>
        <source>The run lock is held by %1, whose connection could not be ended: %2. End it on the server as SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %3), then start again.</source>
        <translation>A trava de execução está com %1, cuja conexão não pôde ser encerrada: %2. Encerre-a no servidor como SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %3), depois inicie de novo.</translation>
    </message>
    <message>
        <source>process %1 of %2 on host %3</source>
        <translation>o processo %1 de %2 na máquina %3</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>um programa</translation>
    </message>
    <message>
        <source>, since %1 UTC</source>
        <translation>, desde %1 UTC</translation>
    </message>
    <message>
        <source>, the server&apos;s attachment %1</source>
        <translation>, conexão %1 do servidor</translation>
    </message>
    <message>
        <source>The run lock was held by %1, which no longer runs on this machine: its connection was left on the server (after a lost network, say). This run ended that connection and took the lock.</source>
        <translation>A trava de execução estava com %1, que não roda mais nesta máquina: a conexão dele ficou no servidor (depois de uma rede perdida, por exemplo). Esta execução encerrou essa conexão e tomou a trava.</translation>
    </message>
    <message>
        <source>This connection cannot open a second one for the run lock</source>
        <translation>Esta conexão não consegue abrir uma segunda para a trava de execução</translation>
    </message>
    <message>
        <source>This database has no ledger %1 yet (%2)</source>
        <translation>Este banco de dados ainda não tem o livro %1 (%2)</translation>
    </message>
    <message>
        <source>The ledger %2 holds a committed row with the run lock&apos;s reserved key %1, which no run of this program writes: it keeps every update out. Delete it (%3) and start the update again.</source>
        <translation>O livro %2 tem uma linha confirmada com a chave reservada da trava de execução %1, que nenhuma execução deste programa grava: ela barra toda atualização. Apague-a (%3) e inicie a atualização de novo.</translation>
    </message>
    <message>
        <source>The run lock needs a second connection to the database, which could not be opened: %1</source>
        <translation>A trava de execução precisa de uma segunda conexão com o banco de dados, que não pôde ser aberta: %1</translation>
    </message>
    <message>
        <source>The run lock is not available on this engine</source>
        <translation>A trava de execução não está disponível neste motor</translation>
    </message>
    <message>
        <source>The run lock could not be taken in the ledger %1: %2</source>
        <translation>A trava de execução não pôde ser tomada no livro %1: %2</translation>
    </message>
    <message>
        <source>The ledger %1 has no primary key yet</source>
        <translation>O livro %1 ainda não tem chave primária</translation>
    </message>
</context>
</TS>
