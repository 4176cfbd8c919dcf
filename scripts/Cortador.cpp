// qv_cortador: cuts the update script into the nine units Script1..Script9 of
// the catalogue, then reads the written units back, assembles them as the
// program will and compares the result with the source's lines. Any mismatch,
// a script too large for the 99 slots, or a source that is not UTF-8 fails
// the build. A language other than 1 or 2 builds, with a warning: such a
// build has no texts.
//
//   qv_cortador <script.sql> <output folder> [--idioma=N] [--limite=N]
#include "scripts/CorteScript.h"

#include "common/Erro.h"
#include "common/Texto.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

using namespace qv;

namespace {

void Escreve(const QString &caminho, const QByteArray &conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw Erro(QStringLiteral("Cannot write %1: %2").arg(caminho, f.errorString()));
}

QByteArray Le(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw Erro(QStringLiteral("Cannot read %1: %2").arg(caminho, f.errorString()));
    return f.readAll();
}

QString DecodificaUtf8(QByteArray bytes, const QString &caminho) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder decodificador(QStringDecoder::Utf8);
    QString texto = decodificador(bytes);
    if (decodificador.hasError()) throw Erro(QStringLiteral("%1 is not valid UTF-8 text").arg(caminho));
    return texto;
}

int Inteiro(const QString &argumento, const QString &prefixo) {
    bool ok = false;
    const int v = argumento.mid(prefixo.size()).toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("Bad value in %1").arg(argumento));
    return v;
}

int Executa(const QStringList &args) {
    QStringList posicionais;
    int idioma = 1;
    qsizetype limite = corte::LimitePadrao;
    for (const QString &a : args) {
        if (a.startsWith(QStringLiteral("--idioma="))) idioma = Inteiro(a, QStringLiteral("--idioma="));
        else if (a.startsWith(QStringLiteral("--limite="))) limite = Inteiro(a, QStringLiteral("--limite="));
        else posicionais.append(a);
    }
    if (posicionais.size() != 2) {
        std::fputs("usage: qv_cortador <script.sql> <output folder> [--idioma=N] [--limite=N]\n", stderr);
        return 2;
    }
    // 1 and 2 are the two languages with texts; any other integer is a build
    // whose message fields stay empty and whose window keeps its design texts.
    if (idioma != 1 && idioma != 2)
        std::fprintf(stderr,
                     "qv_cortador: warning: QUORVANE_IDIOMA=%d has no texts "
                     "(1 Portuguese, 2 Spanish)\n",
                     idioma);
    const QString fonte = posicionais[0], pasta = posicionais[1];

    const QStringList linhas = LinhasDoTexto(DecodificaUtf8(Le(fonte), fonte));
    const corte::ScriptCortado cortado = corte::CortaScript(linhas, limite);
    if (cortado.Pecas.size() > SlotsCatalogo)
        throw Erro(QStringLiteral("The script %1 is too large for the catalogue: it needs %2 pieces of at most %3 "
                                  "characters, and the nine units hold %4 slots")
                       .arg(fonte)
                       .arg(cortado.Pecas.size())
                       .arg(limite)
                       .arg(SlotsCatalogo));

    QList<QString> vagas(SlotsCatalogo);
    std::copy(cortado.Pecas.begin(), cortado.Pecas.end(), vagas.begin());
    const QString origem = QFileInfo(fonte).fileName();
    QStringList unidades;
    for (int n = 1; n <= UnidadesScript; ++n) {
        const std::span<const QString, SlotsPorUnidade> suas(vagas.constData() + (n - 1) * SlotsPorUnidade,
                                                             SlotsPorUnidade);
        const QString caminho = pasta + QStringLiteral("/Script%1.cpp").arg(n);
        Escreve(caminho,
                corte::EmiteUnidade(n, suas, origem, n == UnidadesScript ? std::optional<int>(idioma) : std::nullopt)
                    .toUtf8());
        unidades.append(caminho);
    }

    // Read back what was written, not what was meant to be written.
    QList<QString> lidos;
    for (const QString &caminho : unidades) {
        const auto suas = corte::LeUnidade(DecodificaUtf8(Le(caminho), caminho));
        lidos.append(QList<QString>(suas.begin(), suas.end()));
    }
    std::array<QStringView, SlotsCatalogo> visoes;
    for (int i = 0; i < SlotsCatalogo; ++i) visoes[i] = lidos[i];
    const QStringList montadas = MontaStringComandos(visoes);
    const QStringList &esperadas = cortado.LinhasEsperadas;
    for (qsizetype i = 0; i < std::max(montadas.size(), esperadas.size()); ++i) {
        const QString m = i < montadas.size() ? montadas[i] : QStringLiteral("<none>");
        const QString e = i < esperadas.size() ? esperadas[i] : QStringLiteral("<none>");
        if (m == e) continue;
        for (const QString &caminho : unidades) QFile::remove(caminho);
        throw Erro(QStringLiteral("The assembled units differ from %1 at assembled line %2:\n  source:    %3\n"
                                  "  assembled: %4")
                       .arg(fonte)
                       .arg(i + 1)
                       .arg(e, m));
    }
    std::printf("qv_cortador: %s: %lld lines in %lld of %d slots, checked\n", qPrintable(origem),
                static_cast<long long>(linhas.size()), static_cast<long long>(cortado.Pecas.size()), SlotsCatalogo);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    try {
        return Executa(args);
    } catch (const Erro &e) {
        std::fprintf(stderr, "qv_cortador: error: %s\n", e.what());
        return 1;
    }
}
