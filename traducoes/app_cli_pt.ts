<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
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
        <translation>Uso: quorvane-cli livro chaves [--secreta ARQUIVO]
     quorvane-cli livro decifra --chave ARQUIVO [VALOR]
chaves grava uma nova chave secreta (padrão: quorvane-livro.chave, só para o dono, nunca sobre um
arquivo existente) e mostra a linha da chave pública para o grupo [Livro] do quorvane.ini.
decifra lê o arquivo da chave secreta e mostra o comando que um valor do livro guarda; sem
VALOR, lê um valor por linha da entrada padrão.
Código de saída: 0 feito, 1 uma chave ou um valor não pôde ser usado, 2 argumentos recusados.
</translation>
    </message>
    <message>
        <source>%1: the key could not be written</source>
        <translation>%1: a chave não pôde ser gravada</translation>
    </message>
    <message>
        <source>chaves takes no argument besides --secreta FILE</source>
        <translation>chaves não aceita argumento além de --secreta ARQUIVO</translation>
    </message>
    <message>
        <source>Secret key written to %1 (keep it with support, never beside the program).
Put this line in the [Livro] group of quorvane.ini:
</source>
        <translation>Chave secreta gravada em %1 (guarde-a com o suporte, nunca junto do programa).
Ponha esta linha no grupo [Livro] do quorvane.ini:
</translation>
    </message>
    <message>
        <source>decifra needs --chave FILE</source>
        <translation>decifra precisa de --chave ARQUIVO</translation>
    </message>
    <message>
        <source>decifra takes one value at most</source>
        <translation>decifra aceita no máximo um valor</translation>
    </message>
    <message>
        <source>%1 holds more than the %2 bytes of a secret key file: give the file that &quot;quorvane-cli livro chaves&quot; wrote</source>
        <translation>%1 tem mais que os %2 bytes de um arquivo de chave secreta: informe o arquivo que &quot;quorvane-cli livro chaves&quot; gravou</translation>
    </message>
    <message>
        <source>Standard input cannot be read</source>
        <translation>A entrada padrão não pode ser lida</translation>
    </message>
    <message>
        <source>livro needs chaves or decifra</source>
        <translation>livro precisa de chaves ou decifra</translation>
    </message>
    <message>
        <source>unknown livro action &quot;%1&quot;</source>
        <translation>ação de livro desconhecida &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ComandoSenha</name>
    <message>
        <source>%1 is a symbolic link (to %2); nothing written. Give the path of the file itself.</source>
        <translation>%1 é um link simbólico (para %2); nada foi gravado. Informe o caminho do próprio arquivo.</translation>
    </message>
    <message>
        <source>%1 is %2, not a password file; nothing written. Give the path of a regular file, or of one to create.</source>
        <translation>%1 é %2, não um arquivo de senha; nada foi gravado. Informe o caminho de um arquivo comum, ou de um a criar.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2; nothing written. Check that its folder exists and can be written.</source>
        <translation>%1 não pode ser gravado: %2; nada foi gravado. Verifique se a pasta dele existe e pode ser gravada.</translation>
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
        <translation>Uso: quorvane-cli senha [ARQUIVO]
Grava o arquivo de senha embaralhado que o programa lê do diretório de atualização
(DIRATUALIZACAO do conexao.dat). ARQUIVO é, por padrão, senhabd.dat no diretório atual.
A senha é pedida duas vezes, sem eco, num terminal; de um pipe, é lida uma linha.
Tem de 1 a 40 caracteres ASCII imprimíveis. O arquivo é substituído por inteiro, legível só pelo
dono; um link simbólico, ou qualquer outra coisa que não seja um arquivo comum, é recusado.
Código de saída: 0 gravado, 1 nada gravado (sem senha, entradas diferentes, sem permissão de
gravação), 2 argumentos recusados.
</translation>
    </message>
    <message>
        <source>only one file can be given</source>
        <translation>só um arquivo pode ser informado</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Senha: </translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation>Repita a senha: </translation>
    </message>
    <message>
        <source>No password given; nothing written
</source>
        <translation>Nenhuma senha informada; nada foi gravado
</translation>
    </message>
    <message>
        <source>The two entries differ; nothing written
</source>
        <translation>As duas entradas diferem; nada foi gravado
</translation>
    </message>
    <message>
        <source>No password on standard input; nothing written
</source>
        <translation>Nenhuma senha na entrada padrão; nada foi gravado
</translation>
    </message>
    <message>
        <source>%1; nothing written
</source>
        <translation>%1; nada foi gravado
</translation>
    </message>
    <message>
        <source>Password file written: %1 (readable by its owner only)
</source>
        <translation>Arquivo de senha gravado: %1 (legível só pelo dono)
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
        <translation>Uso: quorvane-cli confere [ARQUIVO]
Confere um script de atualização (o embutido quando nenhum ARQUIVO é informado) quanto ao que os
quatro motores fariam de diferente com ele, sem se conectar a nada. Uma linha por achado: a linha
do script, o tipo, os motores, o que difere e a correção. Os tipos:
  PREENCHIMENTO  uma coluna anulável adicionada com um DEFAULT e sem UPDATE que dê esse valor às
                 linhas existentes (Oracle e DB2 fazem isso sozinhos, Firebird e SQL Server não)
  TAMANHO        um nome mais longo do que um motor aceita (DB2: nomes de restrição e de índice
                 como ajustados)
  RESERVADA      um nome novo que é palavra reservada de um motor
  TRADUCAO       uma tradução que reescreve um literal entre aspas ou um nome, ou que falha
  COLISAO        dois nomes de restrição ou de índice que o ajuste do DB2 torna um só
Um achado intencional é aceito por uma linha de comentário logo antes do seu comando:
  //CONFERE-ACEITA TIPO [TIPO ...]: motivo;
Código de saída: 0 nenhum achado, 1 achados, 2 argumentos recusados ou um script que não pode ser
lido.
</translation>
    </message>
    <message>
        <source>only one script file can be given</source>
        <translation>só um arquivo de script pode ser informado</translation>
    </message>
    <message>
        <source>(embedded script)</source>
        <translation>(script embutido)</translation>
    </message>
    <message>
        <source>%1: %2 finding</source>
        <translation>%1: %2 achado</translation>
    </message>
    <message>
        <source>%1: %2 findings</source>
        <translation>%1: %2 achados</translation>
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
        <translation>Uso: quorvane-cli executa [/DIR=diretório] [/EXE=AUTO] [--retoma] [--sim] [--json]
                          [--ini ARQUIVO] [--pasta-log DIR]
     quorvane-cli executa [/DIR=diretório] --libera-trava [--sim] [--ini ARQUIVO]
Uma execução de atualização do script embutido, como a faz o botão Executar da janela.
  /DIR=diretório   onde está o conexao.dat (padrão: o diretório atual)
  /EXE=AUTO        execução automática: sem a caixa de fim de execução (o resumo é impresso)
  --retoma         termina uma execução interrompida desta mesma atualização: um banco de dados
                   deixado na versão que este script traz mais &quot;X&quot; é tomado como na versão
                   esperada (/RETOMA, a chave da janela, faz o mesmo)
  --sim            responde Sim às perguntas de confirmação da execução (cada pergunta e sua
                   resposta são escritas na saída de erros); sem ela, são feitas no terminal, e
                   respondidas Não quando não há terminal
  --json           imprime o resultado como um objeto JSON numa linha, no lugar da linha de
                   resultado
  --ini ARQUIVO    o arquivo de configuração do programa no lugar do quorvane.ini ao lado do
                   programa (também a variável de ambiente QUORVANE_INI)
  --pasta-log DIR  grava o LOG da execução em DIR no lugar do diretório atual
  --libera-trava   não executa atualização: encerra a conexão que detém a trava de execução do
                   banco de dados, deixada no servidor por uma atualização que não roda mais (uma
                   rede perdida, uma máquina que caiu); pergunta antes, --sim responde Sim
Mensagens, perguntas e progresso vão para a saída de erros. A execução termina com o texto de fim
de execução, as falhas registradas no LOG e o caminho completo do LOG na saída de erros, e uma
linha de resultado na saída padrão:
  outcome=completed version_before=5.04 version_after=5.05 executed=N failures=N unrecorded=N
  log=CAMINHO reason=updated message=... database=... engine=firebird version_target=5.05
  exit_status=0 reason_detail=...
(um valor que tenha um espaço, aspas duplas, uma barra invertida ou &quot;=&quot;, ou um valor vazio, é
escrito entre aspas duplas, com \&quot; e \\ dentro).
Código de saída: 0 o LOG não tem falha, ou o banco de dados já estava atualizado
(outcome=current), 1 houve falhas no LOG ou comandos ficaram sem registro, 2 nenhuma execução
(recusada, declinada, sem conexão, outra atualização em andamento, disco insuficiente, ou um erro
que a encerrou), 3 interrompida por um sinal.
Com --libera-trava: 0 a trava está livre, 2 ela continua presa ou não pôde ser verificada.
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
        <translation> (sem terminal para responder)</translation>
    </message>
    <message>
        <source>Base: %1</source>
        <translation>Base: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versão: %1</translation>
    </message>
    <message>
        <source>pausing %1 s (ESPERA;)</source>
        <translation>pausa %1 s (ESPERA;)</translation>
    </message>
    <message>
        <source>Statement %1: %2</source>
        <translation>Comando %1: %2</translation>
    </message>
    <message>
        <source>%1% | %2 executed | %3 failed | %4</source>
        <translation>%1% | %2 executados | %3 falhas | %4</translation>
    </message>
    <message>
        <source>No log was written.</source>
        <translation>Nenhum LOG foi gravado.</translation>
    </message>
    <message>
        <source>Not connected to %1: its run lock was not checked.</source>
        <translation>Sem conexão com %1: sua trava de execução não foi verificada.</translation>
    </message>
    <message>
        <source>The run lock of %1 is free.</source>
        <translation>A trava de execução de %1 está livre.</translation>
    </message>
    <message>
        <source>Nothing to release: no update can hold the run lock of %1 now.</source>
        <translation>Nada a liberar: nenhuma atualização pode deter a trava de execução de %1 agora.</translation>
    </message>
    <message>
        <source>The run lock of %1 is held by a connection that did not record who it is (a program older than this one, or a statement typed by hand). Find it in MON$ATTACHMENTS and, once its update no longer runs, end it there as SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ...).</source>
        <translation>A trava de execução de %1 está presa por uma conexão que não registrou quem é (um programa mais antigo que este, ou um comando digitado à mão). Encontre-a em MON$ATTACHMENTS e, quando a atualização dela não rodar mais, encerre-a ali como SYSDBA (delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ...).</translation>
    </message>
    <message>
        <source>The run lock of %1 is held by %2, which is running on this machine: it is no connection left behind. Wait for that update to end, or stop it (Ctrl-C, or SIGTERM to that process), and its lock goes with it. Nothing was done.</source>
        <translation>A trava de execução de %1 está presa por %2, que está rodando nesta máquina: não é uma conexão deixada para trás. Espere essa atualização terminar, ou pare-a (Ctrl-C, ou SIGTERM para esse processo), e a trava sai com ela. Nada foi feito.</translation>
    </message>
    <message>
        <source>The run lock of %1 is held by %2.
End that connection? Do it only when that update no longer runs (its machine went down, or its network was lost): an update still running would then have a second one run beside it.</source>
        <translation>A trava de execução de %1 está presa por %2.
Encerrar essa conexão? Faça isso só quando essa atualização não rodar mais (a máquina dela caiu, ou a rede dela se perdeu): uma atualização ainda rodando teria então uma segunda rodando ao lado dela.</translation>
    </message>
    <message>
        <source>Nothing was done: the run lock of %1 is still held.</source>
        <translation>Nada foi feito: a trava de execução de %1 continua presa.</translation>
    </message>
    <message>
        <source>The connection that held the run lock of %1 was ended: the lock is free.</source>
        <translation>A conexão que detinha a trava de execução de %1 foi encerrada: a trava está livre.</translation>
    </message>
    <message>
        <source>The run lock of %1 is still held after its connection was ended: %2. Try again in a moment.</source>
        <translation>A trava de execução de %1 continua presa depois que sua conexão foi encerrada: %2. Tente de novo daqui a pouco.</translation>
    </message>
    <message>
        <source>The log folder %1 given with --pasta-log does not exist: create it, or name another</source>
        <translation>A pasta de LOG %1 informada com --pasta-log não existe: crie-a, ou informe outra</translation>
    </message>
    <message>
        <source>%1, given with --pasta-log, is not a folder: name the folder the log is to go in</source>
        <translation>%1, informado com --pasta-log, não é uma pasta: informe a pasta onde o LOG deve ficar</translation>
    </message>
    <message>
        <source>The log folder %1 given with --pasta-log cannot be written by this user: give it write permission, or name another</source>
        <translation>A pasta de LOG %1 informada com --pasta-log não pode ser gravada por este usuário: dê a ela permissão de gravação, ou informe outra</translation>
    </message>
    <message>
        <source>--libera-trava runs no update: it takes neither --retoma, --json nor --pasta-log</source>
        <translation>--libera-trava não executa atualização: não aceita --retoma, --json nem --pasta-log</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is none of /DIR=directory, /EXE=AUTO and /RETOMA</source>
        <translation>&quot;%1&quot; não é nenhum de /DIR=diretório, /EXE=AUTO e /RETOMA</translation>
    </message>
    <message>
        <source>To finish this update: %1</source>
        <translation>Para terminar esta atualização: %1</translation>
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
        <translation>Uso: quorvane-cli lote [--paralelo N] [--retoma] [--sim] [--json] [--pasta-log DIR] [--ini ARQUIVO]
                       DIR... | --lista ARQUIVO
Atualiza o banco de dados de cada pasta de configuração DIR (a pasta que tem o seu conexao.dat),
cada um por &quot;quorvane-cli executa /DIR=DIR /EXE=AUTO&quot;, no máximo N ao mesmo tempo.
  --paralelo N     execuções ao mesmo tempo, de 1 a 32 (padrão 4)
  --retoma         termina os bancos de dados que uma execução anterior deixou no meio (executa
                   --retoma); sem ela, são recusados como o executa os recusa
  --sim            responde Sim às perguntas de confirmação das execuções (executa --sim)
  --json           uma linha JSON por banco de dados (o registro do executa e &quot;folder&quot;) no lugar
                   da tabela
  --pasta-log DIR  o LOG de cada execução em DIR (padrão: o diretório atual, como o executa)
  --ini ARQUIVO    o arquivo de configuração do programa para cada execução (também QUORVANE_INI)
  --lista ARQUIVO  as pastas, uma por linha (linhas em branco e as que começam com # são puladas)
Um banco de dados já atualizado fica como está (outcome current). Duas pastas que apontam o mesmo
banco de dados são recusadas antes de qualquer execução. Um sinal (SIGINT, SIGTERM, SIGHUP) não
deixa começar mais nenhuma execução e interrompe as que estão em andamento como o executa é
interrompido; &quot;lote --retoma&quot; sobre as mesmas pastas as termina.
Código de saída: 0 todos os bancos de dados estão atualizados (current) ou concluídos sem falhas,
1 alguns tiveram falhas no LOG, 2 alguns não rodaram ou pararam.
</translation>
    </message>
    <message>
        <source>%1 (%2) %3, %4 failures</source>
        <translation>%1 (%2) %3, %4 falhas</translation>
    </message>
    <message>
        <source>lote: %1: no further run starts; the runs under way are interrupted
</source>
        <translation>lote: %1: nenhuma outra execução começa; as execuções em andamento são interrompidas
</translation>
    </message>
    <message>
        <source>running</source>
        <translation>em execução</translation>
    </message>
    <message>
        <source>%1: started
</source>
        <translation>%1: iniciada
</translation>
    </message>
    <message>
        <source>it could not be started: %1</source>
        <translation>ela não pôde ser iniciada: %1</translation>
    </message>
    <message>
        <source>it crashed</source>
        <translation>ela abortou</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>código %1</translation>
    </message>
    <message>
        <source>The run of %1 ended without its result (%2): %3</source>
        <translation>A execução de %1 terminou sem o seu resultado (%2): %3</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>aguardando</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>PASTA</translation>
    </message>
    <message>
        <source>DATABASE</source>
        <translation>BANCO</translation>
    </message>
    <message>
        <source>OUTCOME</source>
        <translation>DESFECHO</translation>
    </message>
    <message>
        <source>REASON</source>
        <translation>MOTIVO</translation>
    </message>
    <message>
        <source>VERSION</source>
        <translation>VERSÃO</translation>
    </message>
    <message>
        <source>FAILURES</source>
        <translation>FALHAS</translation>
    </message>
    <message>
        <source>LOG</source>
        <translation>LOG</translation>
    </message>
    <message>
        <source>--paralelo takes a whole number from 1 to %1, not &quot;%2&quot;</source>
        <translation>--paralelo aceita um número inteiro de 1 a %1, não &quot;%2&quot;</translation>
    </message>
    <message>
        <source>give the folders or --lista, not both</source>
        <translation>informe as pastas ou --lista, não ambos</translation>
    </message>
    <message>
        <source>the list %1 given with --lista is not a readable file</source>
        <translation>a lista %1 informada com --lista não é um arquivo legível</translation>
    </message>
    <message>
        <source>no settings folder given</source>
        <translation>nenhuma pasta de configuração informada</translation>
    </message>
    <message>
        <source>the folders %1 and %2 name the same database (%3): two runs of one database cannot both go on. Give each database once; nothing was run.</source>
        <translation>as pastas %1 e %2 apontam o mesmo banco de dados (%3): duas execuções de um mesmo banco de dados não podem seguir juntas. Informe cada banco de dados uma vez só; nada foi executado.</translation>
    </message>
    <message>
        <source>Not started: a signal stopped the batch first.</source>
        <translation>Não iniciada: um sinal parou o lote antes.</translation>
    </message>
    <message>
        <source>Some databases were left part-way or not started: run the same lote again with --retoma to finish them.
</source>
        <translation>Alguns bancos de dados ficaram no meio ou não foram iniciados: rode o mesmo lote de novo com --retoma para terminá-los.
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
        <translation>Uso: quorvane-cli traduz --motor N [--vestraindices] [/DIR=diretório] [ARQUIVO]
     quorvane-cli traduz --motor N --comandos [--vestraindices] [--saidas] [/DIR=diretório]
Mostra o que um script (o embutido quando nenhum ARQUIVO é informado), ou um comando por linha da
entrada padrão (--comandos), vira em um motor de banco de dados, sem executar nada.
  --motor N         código do motor: 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server
                    (opcional com /DIR=, que dá o motor do seu conexao.dat)
  --vestraindices   o banco de dados tem o espaço de índices separado VESTRAINDICES
  --comandos        um comando por linha da entrada padrão, uma linha de saída para cada um
  --saidas          com --comandos: as saídas da tradução, cada uma depois de um TAB
  /DIR=diretório    conecta como uma execução faz (configuração em diretório) e lê o catálogo
                    vivo; sem ele, toda consulta ao catálogo não encontra nada
Código de saída: 0 tudo traduzido, 1 um comando não foi traduzido, 2 argumentos recusados,
entrada ilegível ou sem conexão.
</translation>
    </message>
    <message>
        <source>only one script file can be given</source>
        <translation>só um arquivo de script pode ser informado</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an engine code</source>
        <translation>&apos;%1&apos; não é um código de motor</translation>
    </message>
    <message>
        <source>WARNING: %1 is none of the engine codes 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server; translating as the rules take such a code: mostly as for Oracle, without the steps meant for Oracle alone
</source>
        <translation>AVISO: %1 não é nenhum dos códigos de motor 0 Firebird/InterBase, 1 Oracle, 2 DB2, 3 SQL Server; traduzindo como as regras tratam esse código: quase sempre como para Oracle, sem os passos próprios só do Oracle
</translation>
    </message>
    <message>
        <source>--motor is required without /DIR=</source>
        <translation>--motor é obrigatório sem /DIR=</translation>
    </message>
    <message>
        <source>--comandos reads standard input, not a file</source>
        <translation>--comandos lê a entrada padrão, não um arquivo</translation>
    </message>
    <message>
        <source>--saidas goes with --comandos</source>
        <translation>--saidas vai junto com --comandos</translation>
    </message>
    <message>
        <source>standard input cannot be read</source>
        <translation>a entrada padrão não pode ser lida</translation>
    </message>
    <message>
        <source>line %1 (%2): %3</source>
        <translation>linha %1 (%2): %3</translation>
    </message>
    <message>
        <source>script line %1 (%2): %3</source>
        <translation>linha %1 do script (%2): %3</translation>
    </message>
    <message>
        <source>no connection to the database of %1</source>
        <translation>sem conexão com o banco de dados de %1</translation>
    </message>
    <message>
        <source>the settings connect to engine %1, not %2</source>
        <translation>a configuração conecta ao motor %1, não ao %2</translation>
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
        <translation>Uso: quorvane-cli verifica [/DIR=diretório] [--json] [--ini ARQUIVO]
Conecta-se ao banco de dados do conexao.dat (no diretório de /DIR=, senão no atual) como uma
execução faz e informa, sem alterar nada: o banco de dados e seu motor, a versão e a release
encontradas e as que o script embutido espera, se uma execução começaria (senão, a mensagem que ela
mostraria, e se &quot;executa --retoma&quot; aceitaria o banco de dados), e quantos dos comandos com chave
do script que uma execução registra neste motor o livro %1 guarda.
Avisa também do que faria uma execução dar errado (no Firebird: páginas de uma tabela cuja criação
uma execução morta cortou). Termina com a linha de resultado que o executa escreve (outcome=ready
quando uma execução começaria, current quando o banco de dados já está atualizado), seguida dos
campos próprios do verifica.
  --json         imprime o resultado como um objeto JSON numa linha, no lugar do relatório
  --ini ARQUIVO  o arquivo de configuração do programa no lugar do quorvane.ini ao lado do programa
                 (também a variável de ambiente QUORVANE_INI)
Código de saída: 0 a execução começaria ou o banco de dados está atualizado, 2 não começaria, ou
sem conexão.
</translation>
    </message>
    <message>
        <source>engine code %1</source>
        <translation>código de motor %1</translation>
    </message>
    <message>
        <source>script line %1: %2</source>
        <translation>linha %1 do script: %2</translation>
    </message>
    <message>
        <source>(not read)</source>
        <translation>(não lida)</translation>
    </message>
    <message>
        <source>(not given)</source>
        <translation>(não informada)</translation>
    </message>
    <message>
        <source>Unexpected argument: &quot;%1&quot;</source>
        <translation>Argumento inesperado: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Not connected to %1: nothing could be checked.
</source>
        <translation>Sem conexão com %1: nada pôde ser verificado.
</translation>
    </message>
    <message>
        <source>Database:        %1 (%2)
</source>
        <translation>Banco de dados:  %1 (%2)
</translation>
    </message>
    <message>
        <source>Found:           version %1, release %2
</source>
        <translation>Encontrado:      versão %1, release %2
</translation>
    </message>
    <message>
        <source>Expected:        version %1, release %2; the update brings the database to version %3
</source>
        <translation>Esperado:        versão %1, release %2; a atualização leva o banco de dados à versão %3
</translation>
    </message>
    <message>
        <source>Validity date:   %1
</source>
        <translation>Validade:        %1
</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhuma</translation>
    </message>
    <message>
        <source>Test build:      yes: a run asks to confirm before it goes on
</source>
        <translation>Versão de teste: sim: uma execução pede confirmação antes de seguir
</translation>
    </message>
    <message>
        <source>Test build:      no
</source>
        <translation>Versão de teste: não
</translation>
    </message>
    <message>
        <source>Verdict:         up to date: nothing to do (a run would show this and change nothing):
</source>
        <translation>Veredito:        atualizado: nada a fazer (uma execução mostraria isto e não alteraria nada):
</translation>
    </message>
    <message>
        <source>Verdict:         the run would start
</source>
        <translation>Veredito:        a execução começaria
</translation>
    </message>
    <message>
        <source>Verdict:         refused; a run would show:
</source>
        <translation>Veredito:        recusado; uma execução mostraria:
</translation>
    </message>
    <message>
        <source>  and after it, were that passed:
</source>
        <translation>  e depois dela, se essa fosse superada:
</translation>
    </message>
    <message>
        <source>With --retoma:   the run would start (quorvane-cli executa --retoma)
</source>
        <translation>Com --retoma:    a execução começaria (quorvane-cli executa --retoma)
</translation>
    </message>
    <message>
        <source>With --retoma:   refused until the pages of no table are cleared (warning below)
</source>
        <translation>Com --retoma:    recusado até que as páginas sem tabela sejam limpas (aviso abaixo)
</translation>
    </message>
    <message>
        <source>With --retoma:   refused as well
</source>
        <translation>Com --retoma:    recusado também
</translation>
    </message>
    <message>
        <source>Translation:     fails at %1 (a run would end there with this error)
</source>
        <translation>Tradução:        falha em %1 (uma execução terminaria ali com este erro)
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
        <translation>Livro:           %1 dos %2 comandos com chave do script registrados, %3 não registrados
</translation>
    </message>
    <message>
        <source>                 (%1 could not be read, so none counts as recorded; a database no update has reached has no ledger yet: %2)
</source>
        <translation>                 (%1 não pôde ser lido, então nenhum conta como registrado; um banco de dados a que nenhuma atualização chegou ainda não tem livro: %2)
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>one update run of the embedded script: [/DIR=directory] [/EXE=AUTO] [--retoma] [--sim] [--json], or --libera-trava</source>
        <translation>uma execução de atualização do script embutido: [/DIR=diretório] [/EXE=AUTO] [--retoma] [--sim] [--json], ou --libera-trava</translation>
    </message>
    <message>
        <source>what a run would find, without changing anything: [/DIR=directory] [--json]</source>
        <translation>o que uma execução encontraria, sem alterar nada: [/DIR=diretório] [--json]</translation>
    </message>
    <message>
        <source>the update of many databases, one settings folder each: [--paralelo N] [--retoma] DIR...</source>
        <translation>a atualização de vários bancos de dados, uma pasta de configuração cada: [--paralelo N] [--retoma] DIR...</translation>
    </message>
    <message>
        <source>what the script, or statements, become on an engine, without executing anything</source>
        <translation>o que o script, ou comandos, viram em um motor de banco de dados, sem executar nada</translation>
    </message>
    <message>
        <source>write a senhabd.dat password file (asked on the terminal, or one line from a pipe)</source>
        <translation>grava um arquivo de senha senhabd.dat (pedida no terminal, ou uma linha vinda de um pipe)</translation>
    </message>
    <message>
        <source>what the engines would do differently with a script: [FILE] (the embedded one without)</source>
        <translation>o que os motores fariam de diferente com um script: [ARQUIVO] (sem ele, o embutido)</translation>
    </message>
    <message>
        <source>the ledger&apos;s key pair (chaves) and the reading of a ledger value (decifra)</source>
        <translation>o par de chaves do livro (chaves) e a leitura de um valor do livro (decifra)</translation>
    </message>
    <message>
        <source>Usage: quorvane-cli &lt;command&gt; [arguments]
       quorvane-cli --help | -h | --version

Commands:
</source>
        <translation>Uso: quorvane-cli &lt;comando&gt; [argumentos]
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
&quot;quorvane-cli &lt;comando&gt; --help&quot; descreve um comando; nenhum comando se conecta a um banco de dados
nem grava um arquivo quando lhe pedem a ajuda.
Código de saída de executa: 0 o LOG não tem falha ou o banco de dados já estava atualizado,
1 houve falhas no LOG, 2 nenhuma execução (recusada, declinada, sem conexão, outra atualização
em andamento, disco insuficiente, ou um erro que a encerrou), 3 interrompida por um sinal. Todo
comando sai com 2 quando recusa seus argumentos.
</translation>
    </message>
    <message>
        <source>(not given)</source>
        <translation>(não informada)</translation>
    </message>
    <message>
        <source>Embedded update script: expects database version %1, release %2; brings the database to version %3
</source>
        <translation>Script de atualização embutido: espera o banco de dados na versão %1, release %2; leva o banco de dados à versão %3
</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>ERRO: %1</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>nenhum comando informado</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconhecido &quot;%1&quot;</translation>
    </message>
</context>
</TS>
