// quorvane-cli: the program's core in a terminal, for machines without a
// display and for support staff.
#include "Comandos.h"
#include "platform/Processo.h"
#include <QCoreApplication>
#include <cstdio>
#include <map>

namespace qv::cli {

namespace {
struct Entrada {
    const char *resumo;
    FuncaoComando funcao;
};
std::map<QString, Entrada> &Tabela() {
    static std::map<QString, Entrada> t;
    return t;
}
} // namespace

Registro::Registro(const char *nome, const char *resumo, FuncaoComando funcao) {
    Tabela()[QString::fromLatin1(nome)] = {resumo, funcao};
}

QTextStream &Saida() {
    static QTextStream s(stdout);
    return s;
}
QTextStream &Erros() {
    static QTextStream s(stderr);
    return s;
}

} // namespace qv::cli

int main(int argc, char **argv) {
    qv::ProtegeProcesso();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QStringList argumentos = app.arguments().mid(1);
    using namespace qv::cli;
    auto uso = [] {
        Erros() << "Usage: quorvane-cli <command> [arguments]\nCommands:\n";
        for (const auto &[nome, e] : Tabela()) Erros() << "  " << nome << "  " << e.resumo << "\n";
        Erros().flush();
    };
    if (argumentos.isEmpty()) {
        uso();
        return 2;
    }
    const QString nome = argumentos.takeFirst();
    const auto it = Tabela().find(nome);
    if (it == Tabela().end()) {
        Erros() << "Unknown command: " << nome << "\n";
        uso();
        return 2;
    }
    const int r = it->second.funcao(argumentos);
    Saida().flush();
    Erros().flush();
    return r;
}
