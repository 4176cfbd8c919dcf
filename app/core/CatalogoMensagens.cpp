/*
 * Supplies the window, message and confirmation texts, chosen by a language number where 1 is
 * Portuguese and 2 is Spanish. At creation, PreparaEstadoDeCriacao stores the number in the run
 * state and has PreencheMensagens fill the message fields. PreencheFinalizado comes later and
 * takes no number: it reads the stored language and log name, so both must be set before it. The
 * functions at the end take no language and return fixed Portuguese.
 */
#include "CatalogoMensagens.h"

namespace qv {

// Also serves as the Portuguese set. The values are positional and all QString, so two swapped
// texts would still compile. CriaComponentes writes its own copies of these literals, so a change
// here has to be repeated there.
TextosJanela TextosJanelaProjeto() {
    return {QStringLiteral("Quorvane"), QStringLiteral("Atualizando Banco de Dados"), QStringLiteral("Executar"),
            QStringLiteral("Fechar")};
}

std::optional<TextosJanela> TextosJanelaDoIdioma(int idioma) {
    if (idioma == IdiomaPortugues) return TextosJanelaProjeto();
    if (idioma == IdiomaEspanhol)
        return TextosJanela{QStringLiteral("Actualiza Base de Datos (Script)"),
                            QStringLiteral("Actualizando Banco de Datos"), QStringLiteral("Ejecutar"),
                            QStringLiteral("Cerrar")};
    // For a number such as 3, FormCreate gets no value and leaves the captions as the window was
    // built.
    return std::nullopt;
}

void PreparaEstadoDeCriacao(EstadoExecucao &estado, const QString &senhaPadraoBanco, int idioma) {
    estado.sPvUsuarioOracle = QStringLiteral("QRX");
    estado.SenhadoBanco = senhaPadraoBanco;
    // Stored as well as passed on, because PreencheFinalizado chooses its text by this field.
    estado.iPvIdioma = idioma;
    PreencheMensagens(estado, idioma);
}

void PreencheMensagens(EstadoExecucao &e, int idioma) {
    // Neither test has an else: a call with 3 after a call with 1 leaves the Portuguese texts in
    // place.
    if (idioma == IdiomaPortugues) {
        e.sPvMsgErroBD = QStringLiteral("Erro tentando conectar com o Banco de Dados");
        // The %s marks stay in the stored text. The first stands for the current version and the
        // second for the expected one, so a translation must keep their number and order.
        e.sPvMsgVersaoIncorreta = QStringLiteral("Versão do Banco de Dados Incorreta!\nVersão Atual do Banco [%s] "
                                                 "\nVersão esperada [%s].\nProcesso será encerrado!");
        e.sPvMsgScriptJaRodado = QStringLiteral(
            "Os comandos deste script já estão atualizados na base de dados.\nO script não será executado.");
        e.sPvMsgNecessarioRodarOutroScript =
            QStringLiteral("É necessário rodar os scripts abaixo antes de rodar este script.\n%s");
        e.sPvMsgDataValidade = QStringLiteral("Data de Validade do Script Expirada [%s].\nProcesso será encerrado.");
        e.sPvMsgVersaoTeste =
            QStringLiteral("Este script pertence a uma versão de teste.\nDeseja continuar com a execução do script?");
        e.sPvMsgComando = QStringLiteral("Comando:");
        e.sPvMsgErro = QStringLiteral("Erro:");
        e.sPvMsgBase = QStringLiteral("Base");
        e.sPvMsgData = QStringLiteral("Data");
        e.sPvMsgErroAbrirLog = QStringLiteral("Não foi possível abrir o arquivo de LOG!");
    }
    // Assigns the same fields as the Portuguese branch, so going from 1 to 2 leaves no Portuguese
    // text among them. A new message needs a line in both branches.
    if (idioma == IdiomaEspanhol) {
        e.sPvMsgErroBD = QStringLiteral("Error al intentar conectar con el Banco de Datos");
        e.sPvMsgVersaoIncorreta = QStringLiteral("¡Versión del Banco de Datos Incorrecta!\nVersión Actual del Banco "
                                                 "[%s] \nVersión esperada [%s].\n¡Proceso será cerrado!");
        e.sPvMsgScriptJaRodado = QStringLiteral(
            "Los comandos de este script ya están actualizados en la base de datos.\nEl script no será ejecutado.");
        e.sPvMsgNecessarioRodarOutroScript =
            QStringLiteral("Es necesario ejecutar los scripts abajo antes de ejecutar este script.\n%s");
        e.sPvMsgDataValidade = QStringLiteral("Fecha de Validez del Script Expirada [%s].\nProceso será cerrado.");
        e.sPvMsgVersaoTeste = QStringLiteral(
            "Este script pertenece a una versión de prueba.\n¿Desea continuar con la ejecución del script?");
        e.sPvMsgComando = QStringLiteral("Comando:");
        e.sPvMsgErro = QStringLiteral("Error:");
        e.sPvMsgBase = QStringLiteral("Base");
        e.sPvMsgData = QStringLiteral("Fecha");
        e.sPvMsgErroAbrirLog = QStringLiteral("¡No fue posible abrir el fichero de LOG!");
    }
}

// The log name is joined in at the moment of the call; a later change of sPvNomeLog does not reach
// the text. IniciaExecucao therefore calls this right after it builds the name.
void PreencheFinalizado(EstadoExecucao &e) {
    if (e.iPvIdioma == IdiomaPortugues)
        e.sPvMsgFinalizado = QStringLiteral("SQL Finalizado. Veja Arquivo de LOG - ") + e.sPvNomeLog;
    if (e.iPvIdioma == IdiomaEspanhol)
        e.sPvMsgFinalizado = QStringLiteral("SQL Finalizado. Vea el fichero de LOG - ") + e.sPvNomeLog;
}

// The angle brackets are part of the wording. AvisoJanela shows its boxes as plain text, so they
// appear on screen instead of being read as markup.
QString TextoConfirmacaoVersao212() {
    return QStringLiteral(
        "Assista ao tutorial <Novo Processo de Serviços Periódicos>, disponibilizado com o pacote desta "
        "versão.\r\n\r\nApós a execução do script, acesse o programa <Pelmarune.exe>.\r\nO sistema estará "
        "bloqueado para uso até que a conversão seja concluída.\r\n\r\nTODOS OS CLIENTES DEVEM EXECUTAR ESTE "
        "PROCESSO!\r\n\r\nDeseja continuar com a execução do script?");
}

QString TextoConfirmacaoVersao301U02() {
    return QStringLiteral(
        "Após a execução do script, deve ser executado o programa Tossivane.exe.\r\n Esse processo poderá "
        "demorar alguns minutos. \r\n O conversor foi disponibilizado juntamente com o pacote da versão. "
        "\r\nO sistema estará bloqueado para uso até que a conversão seja concluída.\r\n\r\nDeseja continuar "
        "com a execução do script?");
}

QString LegendaConfirmacao() { return QStringLiteral("Confirmação"); }
// In a Qt button the ampersand makes the next letter the shortcut, here Alt+S, and Alt+N for the
// other answer.
QString RotuloSim() { return QStringLiteral("&Sim"); }
QString RotuloNao() { return QStringLiteral("&Não"); }
// Ends in a line break because SondaIndices appends the exception's message directly to it.
QString TextoErroSondaOracle() { return QStringLiteral("Erro ao realizar select na view DBA_DATA_FILES.\n"); }
QString TextoErroSondaSQLServer() { return QStringLiteral("Erro ao realizar select na tabela database_files.\n"); }

} // namespace qv
