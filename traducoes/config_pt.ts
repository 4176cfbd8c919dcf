<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>ArquivoTexto</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Não é possível abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Não é possível ler %1: %2</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>uma pasta</translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation>um FIFO (pipe nomeado)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>um dispositivo de caracteres</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>um dispositivo de blocos</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>um socket</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>algo que não é um arquivo comum</translation>
    </message>
    <message>
        <source>a symbolic link to %1, %2</source>
        <translation>um link simbólico para %1, %2</translation>
    </message>
    <message>
        <source>a symbolic link to %1, which does not exist</source>
        <translation>um link simbólico para %1, que não existe</translation>
    </message>
</context>
<context>
    <name>Conexao</name>
    <message>
        <source>[Firebird] SenhaAdministradorAlternativa (conexao.dat has [USUARIOPADRAOFIREBIRD]=NAO)</source>
        <translation>[Firebird] SenhaAdministradorAlternativa (o conexao.dat tem [USUARIOPADRAOFIREBIRD]=NAO)</translation>
    </message>
    <message>
        <source>The server refused the login of SYSDBA with the password of %1 in %2: write there the server&apos;s SYSDBA password; trying again with the same one cannot help</source>
        <translation>O servidor recusou o login do SYSDBA com a senha de %1 em %2: escreva ali a senha do SYSDBA do servidor; tentar de novo com a mesma não adianta</translation>
    </message>
    <message>
        <source>Unknown database engine code %1</source>
        <translation>Código de motor de banco de dados desconhecido: %1</translation>
    </message>
</context>
<context>
    <name>Configuracoes</name>
    <message>
        <source>The settings file %1 is a symbolic link (to %2) in a folder that others can write (mode %3): it holds the SYSDBA passwords and the ledger key, and they could point the link at a file of their own. Make the folder writable by its owner only (chmod go-w %4), or put the file itself in the link&apos;s place (chmod 600).</source>
        <translation>O arquivo de configuração %1 é um link simbólico (para %2) numa pasta em que outros podem gravar (modo %3): ele guarda as senhas do SYSDBA e a chave do livro (GER_SQL_EXECUTADO), e outros poderiam apontar o link para um arquivo deles. Deixe a pasta gravável só pelo dono (chmod go-w %4), ou ponha o próprio arquivo no lugar do link (chmod 600).</translation>
    </message>
    <message>
        <source>The settings file %1 is %2, not a file; it ships beside the program</source>
        <translation>O arquivo de configuração %1 é %2, não um arquivo; ele é instalado ao lado do programa</translation>
    </message>
    <message>
        <source>The settings file %1 can be changed by others than root and the user running the program (mode %2, owner %3): it holds the SYSDBA passwords and the ledger key. Make it writable by its owner only (chmod 600 %1), and owned by root or by the user who runs the update.</source>
        <translation>O arquivo de configuração %1 pode ser alterado por outros além do root e do usuário que roda o programa (modo %2, dono %3): ele guarda as senhas do SYSDBA e a chave do livro (GER_SQL_EXECUTADO). Deixe-o gravável só pelo dono (chmod 600 %1), e com dono root ou o usuário que roda a atualização.</translation>
    </message>
    <message>
        <source>The settings file %1 is missing; it ships beside the program</source>
        <translation>Falta o arquivo de configuração %1; ele é instalado ao lado do programa</translation>
    </message>
    <message>
        <source>The settings file %1 has no setting %2</source>
        <translation>O arquivo de configuração %1 não tem a configuração %2</translation>
    </message>
    <message>
        <source>The setting %1 in %2 is %3 bytes long; the Firebird client carries a password of at most %4 bytes: write a shorter one</source>
        <translation>A configuração %1 em %2 tem %3 bytes; o cliente do Firebird leva uma senha de no máximo %4 bytes: escreva uma mais curta</translation>
    </message>
    <message>
        <source>The settings file %1 named by the environment&apos;s QUORVANE_INI does not exist: give the path of a quorvane.ini</source>
        <translation>O arquivo de configuração %1 indicado pela variável de ambiente QUORVANE_INI não existe: dê o caminho de um quorvane.ini</translation>
    </message>
    <message>
        <source>The settings file %1 named by --ini does not exist: give the path of a quorvane.ini</source>
        <translation>O arquivo de configuração %1 indicado por --ini não existe: dê o caminho de um quorvane.ini</translation>
    </message>
    <message>
        <source>%1, named by the environment&apos;s QUORVANE_INI as the settings file, is not a file: give the path of a quorvane.ini</source>
        <translation>%1, indicado pela variável de ambiente QUORVANE_INI como arquivo de configuração, não é um arquivo: dê o caminho de um quorvane.ini</translation>
    </message>
    <message>
        <source>%1, named by --ini as the settings file, is not a file: give the path of a quorvane.ini</source>
        <translation>%1, indicado por --ini como arquivo de configuração, não é um arquivo: dê o caminho de um quorvane.ini</translation>
    </message>
</context>
<context>
    <name>Inicio</name>
    <message>
        <source>%1 names no database: add a DATABASE= line with the database file, or host:path for a server</source>
        <translation>%1 não indica nenhum banco de dados: acrescente uma linha DATABASE= com o arquivo do banco de dados, ou host:caminho para um servidor</translation>
    </message>
    <message>
        <source>There is no file %1 (DATABASE= in %2): correct that line, or point /DIR= at the folder of the right %3</source>
        <translation>Não existe o arquivo %1 (DATABASE= em %2): corrija essa linha, ou aponte /DIR= para a pasta do %3 certo</translation>
    </message>
    <message>
        <source>The /DIR= path %1 is not a folder: point /DIR= at the folder that holds %2</source>
        <translation>O caminho %1 de /DIR= não é uma pasta: aponte /DIR= para a pasta que contém o %2</translation>
    </message>
    <message>
        <source>The folder %1 given with /DIR= does not exist: point /DIR= at the folder that holds %2</source>
        <translation>A pasta %1 dada em /DIR= não existe: aponte /DIR= para a pasta que contém o %2</translation>
    </message>
    <message>
        <source>%1 in %2 is %3, not a text file: put the settings file itself there, or point /DIR= at the folder that holds it</source>
        <translation>%1 em %2 é %3, não um arquivo de texto: ponha ali o próprio arquivo de configuração, ou aponte /DIR= para a pasta que o contém</translation>
    </message>
    <message>
        <source>%1 not found in %2: write it there, or point /DIR= at the folder that holds it</source>
        <translation>%1 não encontrado em %2: crie-o ali, ou aponte /DIR= para a pasta que o contém</translation>
    </message>
    <message>
        <source>Line %1 of %2: &quot;%3&quot; names none of INTERBASE, ORACLE, DB2 and SQLSERVER, so the database is taken as SQL Server, as the update tools have always taken such a line; for Firebird write BANCODADOS=INTERBASE</source>
        <translation>Linha %1 de %2: &quot;%3&quot; não indica nenhum de INTERBASE, ORACLE, DB2 e SQLSERVER, então o banco de dados é tomado como SQL Server, como as ferramentas de atualização sempre tomaram uma linha assim; para Firebird escreva BANCODADOS=INTERBASE</translation>
    </message>
    <message>
        <source>Line %1 of %2: the value of %3 holds a control character (code %4); remove it and save the file as plain text</source>
        <translation>Linha %1 de %2: o valor de %3 contém um caractere de controle (código %4); remova-o e salve o arquivo como texto simples</translation>
    </message>
</context>
<context>
    <name>Senha</name>
    <message>
        <source>The password file gives an empty password (its length mark is not valid)</source>
        <translation>O arquivo de senha dá uma senha vazia (a marca de tamanho dele não é válida)</translation>
    </message>
    <message>
        <source>The password file&apos;s line is too short (%1 characters) for the length it announces; the password is taken as empty</source>
        <translation>A linha do arquivo de senha é curta demais (%1 caracteres) para o tamanho que anuncia; a senha é tomada como vazia</translation>
    </message>
    <message>
        <source>The password is empty</source>
        <translation>A senha está vazia</translation>
    </message>
    <message>
        <source>The password is longer than %1 characters</source>
        <translation>A senha tem mais de %1 caracteres</translation>
    </message>
    <message>
        <source>The password may hold only the printable ASCII characters (codes 33 to 126): no blanks, accents or control characters</source>
        <translation>A senha só pode conter os caracteres ASCII imprimíveis (códigos 33 a 126): sem espaços, acentos ou caracteres de controle</translation>
    </message>
</context>
</TS>
