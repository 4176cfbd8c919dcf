// qv_bench_escala: writes VEZES copies of the base schema and of the embedded
// update script (see Escala.h), for the scaling benchmark.
//   qv_bench_escala VEZES BASE.sql SAIDA_BASE.sql SAIDA_SCRIPT.sql
// The script file holds the assembled lines, one per line, as the runner
// would see them after assembly.
#include "Escala.h"
#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "scripts/Catalogo.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

using namespace qv;

namespace {

void Grava(const QString &caminho, const QString &texto) {
    QFile f(caminho);
    const QByteArray bytes = texto.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Erro(QStringLiteral("%1 cannot be written").arg(caminho));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    bool ok = false;
    const int vezes = a.size() == 5 ? a[1].toInt(&ok) : 0;
    if (!ok || vezes < 1) {
        std::fprintf(stderr, "usage: qv_bench_escala VEZES BASE.sql SAIDA_BASE.sql SAIDA_SCRIPT.sql\n");
        return 2;
    }
    try {
        const QString base = LeLinhasArquivo(a[2]).join(QLatin1Char('\n'));
        const QStringList script = MontaStringComandos();
        const QSet<QString> nomes = bancada::NomesDeObjetos(base + QLatin1Char('\n') + script.join(QLatin1Char('\n')));
        Grava(a[3], bancada::EscalaBase(base, vezes, nomes));
        Grava(a[4], bancada::EscalaScript(script, vezes, nomes).join(QLatin1Char('\n')));
        return 0;
    } catch (const Erro &e) {
        std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.Mensagem()));
        return 1;
    }
}
