// The units the generator writes are C++ source: what counts is what the
// compiler makes of them. This executable is built from units cut out of a
// small script full of characters that need escaping, in the other language.
#include "common/Texto.h"
#include "scripts/Catalogo.h"
#include "scripts/CorteScript.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList LinhasDaFonte() {
    QFile f(QStringLiteral(QV_FONTE_CARACTERES));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return qv::LinhasDoTexto(QString::fromUtf8(f.readAll()));
}

TEST(CatalogoCompilado, OsLiteraisCompiladosDevolvemOTextoDaFonte) {
    const QStringList fonte = LinhasDaFonte();
    ASSERT_FALSE(fonte.isEmpty());
    const QStringList esperadas = qv::corte::CortaScript(fonte, 80).LinhasEsperadas;
    EXPECT_EQ(qv::MontaStringComandos(), esperadas);
    EXPECT_TRUE(qv::MontaStringComandos().join(QChar(u'\n')).contains(QStringLiteral("😀")));
}

TEST(CatalogoCompilado, AsPecasPassamDaPrimeiraUnidade) {
    const auto vagas = qv::SlotsDoCatalogo();
    int usadas = 0;
    for (QStringView v : vagas) usadas += v.isEmpty() ? 0 : 1;
    EXPECT_GT(usadas, qv::SlotsPorUnidade);
    EXPECT_FALSE(qv::Script2::TextoScript[0].empty());
}

TEST(CatalogoCompilado, IdiomaVemDaConstrucao) { EXPECT_EQ(qv::Idioma, 2); }

} // namespace
