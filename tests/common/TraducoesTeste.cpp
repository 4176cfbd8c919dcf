// Every text of the code has its translation in both languages, and a
// translation keeps its source's placeholders: a missing one would show the
// code's English inside a Portuguese or Spanish build, a lost "%2" would drop
// a value from the message.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <set>

namespace {

std::multiset<QString> Marcadores(const QString &texto) {
    static const QRegularExpression marcador(QStringLiteral("%L?[1-9][0-9]?"));
    std::multiset<QString> achados;
    for (const auto &m : marcador.globalMatch(texto)) achados.insert(m.captured().remove(QLatin1Char('L')));
    return achados;
}

// The problems of one translation file, one line each.
QStringList Problemas(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("%1 does not open").arg(arquivo)};
    QXmlStreamReader xml(&f);
    QStringList problemas;
    QString contexto, fonte;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) contexto = xml.readElementText();
        else if (xml.name() == QLatin1String("source")) fonte = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            const QString tipo = xml.attributes().value(QLatin1String("type")).toString();
            const QString traducao = xml.readElementText();
            const QString onde = QStringLiteral("%1 [%2] \"%3\"").arg(QFileInfo(arquivo).fileName(), contexto, fonte);
            if (!tipo.isEmpty() || traducao.isEmpty())
                problemas << onde + QStringLiteral(": not translated (%1)").arg(tipo.isEmpty() ? "empty" : tipo);
            else if (Marcadores(fonte) != Marcadores(traducao))
                problemas << onde + QStringLiteral(": the translation \"%1\" has other placeholders").arg(traducao);
        }
    }
    if (xml.hasError()) problemas << QStringLiteral("%1: %2").arg(arquivo, xml.errorString());
    return problemas;
}

} // namespace

TEST(Traducoes, CadaTextoDoCodigoTemSuaTraducaoNosDoisIdiomas) {
    const QString raiz = QStringLiteral(QV_FONTES);
    QFile lista(raiz + QStringLiteral("/traducoes/pastas.txt"));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList pastas = QString::fromUtf8(lista.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(pastas.isEmpty());
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QStringList problemas;
    for (const QString &pasta : pastas) {
        for (const char *idioma : {"pt", "es"}) {
            // The committed file, brought up to the code's texts in a copy: a
            // text added to the code and never put into the file comes in
            // unfinished there.
            const QString nome = QString(pasta).replace(QLatin1Char('/'), QLatin1Char('_')) +
                                 QStringLiteral("_%1.ts").arg(QLatin1String(idioma));
            const QString copia = temp.filePath(nome);
            ASSERT_TRUE(QFile::copy(raiz + QStringLiteral("/traducoes/") + nome, copia)) << nome.toStdString();
            QProcess lupdate;
            lupdate.start(QStringLiteral(QV_LUPDATE), {QStringLiteral("-silent"), QStringLiteral("-locations"),
                                                       QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                                                       raiz + QLatin1Char('/') + pasta, QStringLiteral("-ts"), copia});
            ASSERT_TRUE(lupdate.waitForFinished(60000)) << nome.toStdString();
            ASSERT_EQ(lupdate.exitCode(), 0)
                << nome.toStdString() << ": " << lupdate.readAllStandardError().toStdString();
            problemas << Problemas(copia);
        }
    }
    EXPECT_TRUE(problemas.isEmpty()) << "Run tools/traducoes, then translate these in traducoes/:\n"
                                     << problemas.join(QLatin1Char('\n')).toStdString();
}
