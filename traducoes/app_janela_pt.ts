<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Tela</name>
    <message>
        <source>Usage: quorvane [/DIR=directory] [/EXE=AUTO] [/RETOMA]
       quorvane --help | -h | --version

The window program: shows the database that conexao.dat names and its version, and updates it with the
embedded script when Executar is pressed. Without a display it says so, names the quorvane-cli executa
command that does the same run, and ends with status 2.

Switches (written as on Windows):
  /DIR=directory  where conexao.dat is; the current directory without it
  /EXE=AUTO       start the update at once and close the window at its end
  /RETOMA         let the run finish an update that an earlier run left at the brought version plus X

The program&apos;s own settings are quorvane.ini beside the program. Exit status under /EXE=AUTO: 0 the
log holds no failure, 1 failures were logged or statements went unrecorded, 2 no run (refused, not
connected, a No, another update running, not enough disk, or an error that ended it), 3 interrupted
by a signal; without /EXE=AUTO 0.
</source>
        <translation>Uso: quorvane [/DIR=diretório] [/EXE=AUTO] [/RETOMA]
     quorvane --help | -h | --version

O programa de janela: mostra o banco de dados que o conexao.dat indica e a sua versão, e o atualiza
com o script embutido quando Executar é pressionado. Sem display, ele avisa, indica o comando
quorvane-cli executa que faz a mesma execução e termina com status 2.

Opções (escritas como no Windows):
  /DIR=diretório  onde está o conexao.dat; sem ela, o diretório atual
  /EXE=AUTO       inicia a atualização de imediato e fecha a janela ao seu fim
  /RETOMA         permite que a execução termine uma atualização que uma execução anterior deixou
                  na versão trazida mais X

O arquivo de configuração do próprio programa é o quorvane.ini, ao lado do programa. Status de saída
com /EXE=AUTO: 0 o LOG não tem nenhuma falha, 1 falhas foram registradas no LOG ou comandos ficaram
sem registro, 2 nenhuma execução (recusada, sem conexão, um Não, outra atualização em andamento,
disco insuficiente ou um erro que a encerrou), 3 interrompida por um sinal; sem /EXE=AUTO, 0.
</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>nem DISPLAY nem WAYLAND_DISPLAY estão definidos</translation>
    </message>
    <message>
        <source>the platform %1 needs a display and neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>a plataforma %1 precisa de um display e nem DISPLAY nem WAYLAND_DISPLAY estão definidos</translation>
    </message>
    <message>
        <source>quorvane: no display to show the window on (%1); run the same update in a terminal with: %2</source>
        <translation>quorvane: não há display para mostrar a janela (%1); execute a mesma atualização em um terminal com: %2</translation>
    </message>
</context>
<context>
    <name>qv::TFrmPrincipal</name>
    <message>
        <source>%1 received: no run was under way; the window closes.</source>
        <translation>sinal %1 recebido: nenhuma execução estava em andamento; a janela será fechada.</translation>
    </message>
    <message>
        <source>%1 received during the run; the window closes.</source>
        <translation>sinal %1 recebido durante a execução; a janela será fechada.</translation>
    </message>
</context>
</TS>
