/*
 * Exercises a public-key cipher for SQL text by sealing strings and opening them again with the
 * matching secret key. CifraLivro holds only the public half, so it can seal but the opening goes
 * through the free function DecifraLivro, which is handed the secret half each time. Sealing runs
 * either in one call, DLL_Cript, or in two, PreparaSelo then Sela, and both must yield boxes that
 * the same opener accepts. Wrong keys, altered boxes and spent halves must end in Erro, not in
 * garbled text.
 */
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
    // Picks a letter that differs from the present one and is still in the base64 alphabet, so the
    // refusal has to come from opening the box and not from decoding the text.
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

// The two halves make the same sealed box as DLL_Cript: the opener, which
// derives the nonce and the shared key on its own, accepts them. A prepared
// half is good for one text only.
TEST(CifraLivro, MetadePreparadaSelaUmaVez) {
    const ParChavesLivro par = GeraParChavesLivro();
    const CifraLivro cifra(par.Publica);
    // Each of the 70000 characters takes two bytes in UTF-8, so a length counted in characters
    // would differ from one counted in bytes.
    const QString longo = QString(70000, QChar(0x00e7)) + QStringLiteral(" fim;");
    for (const QString &texto : {QString(), QStringLiteral("A;"), longo}) {
        SeloPreparado preparado = cifra.PreparaSelo();
        ASSERT_TRUE(preparado.Pronto());
        const QString selado = cifra.Sela(preparado, texto);
        EXPECT_EQ(selado.size(), cifra.DLL_Cript(texto).size());
        EXPECT_EQ(DecifraLivro(selado, par.Secreta), texto);
        EXPECT_FALSE(preparado.Pronto());
        EXPECT_THROW(cifra.Sela(preparado, texto), Erro) << "a used half";
    }
    SeloPreparado um = cifra.PreparaSelo(), outro = cifra.PreparaSelo();
    EXPECT_NE(cifra.Sela(um, QStringLiteral("A;")).left(44), cifra.Sela(outro, QStringLiteral("A;")).left(44))
        << "each half has an ephemeral key of its own";
    SeloPreparado movido = cifra.PreparaSelo();
    SeloPreparado destino = std::move(movido);
    // Moving hands readiness over: the source must report itself spent, or one half could seal two
    // texts.
    EXPECT_FALSE(movido.Pronto());
    EXPECT_EQ(DecifraLivro(cifra.Sela(destino, QStringLiteral("B;")), par.Secreta), QStringLiteral("B;"));
    SeloPreparado vazio;
    EXPECT_THROW(cifra.Sela(vazio, QStringLiteral("x")), Erro);
    EXPECT_THROW(CifraLivro().PreparaSelo(), Erro);
}
