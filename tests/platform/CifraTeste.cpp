#include "common/Erro.h"
#include "platform/Cifra.h"
#include <gtest/gtest.h>

using namespace qv;

TEST(CifraLivro, SoQuemTemAChaveSecretaLe) {
    const ParChavesLivro par = GeraParChavesLivro();
    const ParChavesLivro outro = GeraParChavesLivro();
    const CifraLivro cifra(par.Publica);
    const QString texto = QStringLiteral("UPDATE GER_DBVERSAO SET OBSERVACAO = 'Atualização; São João';");

    const QString selado = cifra.DLL_Cript(texto);
    EXPECT_FALSE(selado.contains(QStringLiteral("GER_DBVERSAO")));
    EXPECT_NE(selado, cifra.DLL_Cript(texto)) << "each sealing uses a fresh ephemeral key";
    EXPECT_EQ(DecifraLivro(selado, par.Secreta), texto);
    EXPECT_EQ(DecifraLivro(cifra.DLL_Cript(QString()), par.Secreta), QString());

    EXPECT_THROW(DecifraLivro(selado, outro.Secreta), Erro);
    QString danificado = selado;
    danificado[10] = danificado[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_THROW(DecifraLivro(danificado, par.Secreta), Erro);
    EXPECT_THROW(DecifraLivro(QStringLiteral("não é base64"), par.Secreta), Erro);
}

TEST(CifraLivro, ChaveAusenteOuInvalida) {
    EXPECT_FALSE(CifraLivro().TemChave());
    EXPECT_THROW(CifraLivro().DLL_Cript(QStringLiteral("x")), Erro);
    for (const char *chave : {"", "curta", "AAAA", "QUJDRA==!"})
        EXPECT_THROW(CifraLivro(QString::fromLatin1(chave)), Erro) << chave;
    // A secret key is no public key's stand-in the other way round either.
    EXPECT_THROW(DecifraLivro(QStringLiteral("AAAA"), QStringLiteral("curta")), Erro);
}
