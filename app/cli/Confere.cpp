// quorvane-cli confere: checks an update script (the embedded one when no
// file is given) for what the four engines would do differently with it,
// connecting to nothing.
// Exit status: 0 no finding, 1 findings (one line each on standard output),
// 2 bad arguments or a script that cannot be read.
#include "Comandos.h"
#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "engine/ConfereScript.h"
#include "scripts/Catalogo.h"
#include <QCoreApplication>

namespace {

using namespace qv;
using namespace qv::cli;

// Gives the free functions here a tr() of their own; translations are looked up under the context
// name "Confere", so renaming it would orphan those already made.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Confere)
};

// Printed whole for --help and again after a refused argument, so the statuses it promises have to
// stay in step with what Confere returns.
QString UsoConfere() {
    return Textos::tr(
        "Usage: quorvane-cli confere [FILE]\n"
        "Checks an update script (the embedded one when no FILE is given) for what the four engines would\n"
        "do differently with it, without connecting to anything. One line per finding: the script line, the\n"
        "kind, the engines, what differs and the fix. The kinds:\n"
        "  PREENCHIMENTO  a nullable column added with a DEFAULT and no UPDATE that gives the existing rows\n"
        "                 that value (Oracle and DB2 do it themselves, Firebird and SQL Server do not)\n"
        "  TAMANHO        a name longer than an engine takes (DB2: constraint and index names as fitted)\n"
        "  RESERVADA      a new name that is a reserved word of an engine\n"
        "  TRADUCAO       a translation that rewrites a quoted literal or a name, or fails\n"
        "  COLISAO        two constraint or index names that DB2's fitting makes one\n"
        "A finding that is intended is accepted by a comment line right before its statement:\n"
        "  //CONFERE-ACEITA KIND [KIND ...]: why;\n"
        "Exit status: 0 no finding, 1 findings, 2 arguments refused or a script that cannot be read.\n");
}

} // namespace

int qv::cli::Confere(const QStringList &argumentos) {
    QCommandLineParser parser;
    // A value here ends the command before any script is read: 0 after --help, 2 for an unknown
    // option.
    if (const auto fim = LeArgumentos(parser, UsoConfere(), argumentos)) return *fim;
    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.size() > 1) return RecusaArgumentos(Textos::tr("only one script file can be given"), UsoConfere());
    // Only a label for the messages; which script is loaded depends on whether an argument was
    // given, not on this text.
    const QString origem = posicionais.isEmpty() ? Textos::tr("(embedded script)") : posicionais.first();
    try {
        // Loading sits inside the try along with the check, so an Erro from either ends in status
        // 2 and is not mistaken for findings.
        const QList<Achado> achados =
            ConfereScript(posicionais.isEmpty() ? MontaStringComandos() : LeLinhasArquivo(posicionais.first()));
        for (const Achado &a : achados) Saida() << DescreveAchado(origem, a) << "\n";
        // The count goes to standard error, leaving only findings in a pipe. Zero takes the
        // plural: "(embedded script): 0 findings". Both values go in with one arg call, so a "%2"
        // within a file name is not replaced.
        Erros() << (achados.size() == 1 ? Textos::tr("%1: %2 finding") : Textos::tr("%1: %2 findings"))
                       .arg(origem, QString::number(achados.size()))
                << "\n";
        return achados.isEmpty() ? 0 : 1;
    } catch (const Erro &e) {
        Erros() << ComoErro(QStringLiteral("%1: %2").arg(origem, e.Mensagem())) << "\n";
        return 2;
    }
}
