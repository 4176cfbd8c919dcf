// The catalogue built into the program against the script file it was cut
// from, whatever that script holds.
#include "common/Erro.h"
#include "common/Texto.h"
#include "engine/LeitorScript.h"
#include "scripts/Catalogo.h"
#include "scripts/CorteScript.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Leitura {
    QStringList comandos;
    QString erro;
};

// Each search starts one line past the last line of the statement just read. An error ends the
// loop but keeps the statements read before it, so both sides can still be compared up to that
// point.
Leitura Le(const QStringList &linhas) {
    Leitura r;
    qv::LeitorScript leitor(linhas, 0, false, {});
    qv::ComandoScript c;
    try {
        for (int i = 0; leitor.Le(i, c) == qv::LeitorScript::Resultado::Comando; i = c.UltimaLinha + 1)
            r.comandos.append(c.Chave + QLatin1Char('|') + c.Texto);
    } catch (const qv::Erro &) {
        // The message is dropped, so the two readings are compared only on whether they failed.
        r.erro = QStringLiteral("unterminated");
    }
    return r;
}

TEST(CatalogoEmbutido, LeOsMesmosComandosQueOArquivoDoScript) {
    QFile f(QStringLiteral(QV_SCRIPT_FONTE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QV_SCRIPT_FONTE;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QStringList fonte = qv::LinhasDoTexto(QString::fromUtf8(bytes));

    const QStringList embutido = qv::MontaStringComandos();
    const Leitura doArquivo = Le(fonte), doCatalogo = Le(embutido);
    EXPECT_EQ(doCatalogo.comandos, doArquivo.comandos);
    EXPECT_EQ(doCatalogo.erro, doArquivo.erro);
    // Joining and splitting on spaces ignores where lines break, because a cut may move text to a
    // new line: "DROP TABLE A;" and "DROP TABLE", "A;" give the same three words.
    EXPECT_EQ(embutido.join(QChar(u' ')).split(QChar(u' '), Qt::SkipEmptyParts),
              fonte.join(QChar(u' ')).split(QChar(u' '), Qt::SkipEmptyParts));
}

TEST(CatalogoEmbutido, IdiomaDaConstrucao) { EXPECT_EQ(qv::Idioma, QV_IDIOMA); }

} // namespace
