#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "config/Senha.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ImpressaoQString.h"
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
namespace T = qv::TabelasSenha;

namespace {

// Every printable ASCII character must be writable and every line readable:
// the tables must keep the form the scheme relies on.
TEST(Senha, FormaDasTabelas) {
    auto distintos = [](const QString &s) { return QSet<QChar>(s.begin(), s.end()).size() == s.size(); };
    EXPECT_EQ(T::AlfabetoComprimento.size(), 40);
    EXPECT_TRUE(distintos(T::AlfabetoComprimento));
    for (QChar c : T::AlfabetoComprimento) EXPECT_TRUE(c.unicode() >= 33 && c.unicode() <= 126);
    EXPECT_EQ(T::AlfabetoSimbolos.size(), 94);
    EXPECT_TRUE(distintos(T::AlfabetoSimbolos));
    EXPECT_TRUE(std::any_of(T::AlfabetoSimbolos.begin(), T::AlfabetoSimbolos.end(),
                            [](QChar c) { return c.unicode() > 127 && c.isLetter(); }));
    for (QChar c : T::AlfabetoSimbolos) EXPECT_TRUE(c.isPrint() && !c.isSpace());
    EXPECT_TRUE(std::is_sorted(T::Posicoes.begin(), T::Posicoes.end()));
    EXPECT_EQ(std::adjacent_find(T::Posicoes.begin(), T::Posicoes.end()), T::Posicoes.end());
    EXPECT_GE(T::Posicoes.front(), 1);
    EXPECT_LE(T::Posicoes.back(), 254);
    ASSERT_EQ(T::Saida.size(), 95);
    EXPECT_EQ(T::Saida.at(0), QChar(64));
    QString ordenada = T::Saida.mid(1);
    std::sort(ordenada.begin(), ordenada.end());
    QString ascii;
    for (int c = 33; c <= 126; ++c) ascii += QChar(c);
    EXPECT_EQ(ordenada, ascii);
}

// Damaged lines: what each part of the scheme does with a fault.
TEST(Senha, LinhasDanificadas) {
    const QString boa = CodificaSenha(QStringLiteral("abc"));
    QString aviso;

    // A length character outside its alphabet: empty password, announced.
    QString semComprimento = boa;
    const auto fora = std::find_if(T::AlfabetoSimbolos.begin(), T::AlfabetoSimbolos.end(),
                                   [](QChar c) { return !T::AlfabetoComprimento.contains(c); });
    semComprimento.back() = *fora;
    EXPECT_EQ(DecodificaSenha(semComprimento, &aviso), "");
    EXPECT_FALSE(aviso.isEmpty());

    // A symbol outside its alphabet at a used position reads as "@"; the
    // first character comes from the highest used position.
    QString estranho = boa;
    estranho[T::Posicoes[2] - 1] = QChar(u' ');
    EXPECT_EQ(DecodificaSenha(estranho, &aviso), "@bc");
    EXPECT_TRUE(aviso.isEmpty());

    // Characters outside the used positions carry nothing.
    QString ruido = boa;
    ruido[T::Posicoes[3] - 1] = QChar(u' ');
    ruido[T::Posicoes[0] - 2] = QChar(u' ');
    EXPECT_EQ(DecodificaSenha(ruido), "abc");

    // Too short for the length it announces: empty, announced, nothing read
    // past the end.
    const QString quarenta = CodificaSenha(QString(40, QLatin1Char('z')));
    const QString curta = quarenta.left(T::Posicoes.back() - 2) + quarenta.back();
    EXPECT_EQ(DecodificaSenha(curta, &aviso), "");
    EXPECT_TRUE(aviso.contains("short")) << aviso.toStdString();
    EXPECT_EQ(DecodificaSenha(quarenta.back(), &aviso), "");
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_EQ(DecodificaSenha(QString(), &aviso), "");
    EXPECT_FALSE(aviso.isEmpty());
    // Just long enough: the line reaches the highest position it needs.
    EXPECT_EQ(DecodificaSenha(quarenta.left(T::Posicoes.back()) + quarenta.back()), QString(40, QLatin1Char('z')));
}

TEST(Senha, ArquivoEmWindows1252EDeVariasLinhas) {
    // A file written on a Windows machine: the accented symbols in Windows-1252.
    const QString linha = CodificaSenha(QStringLiteral("Loja#2024"));
    QByteArray cp1252;
    for (QChar c : linha) cp1252 += char(c.unicode()); // every symbol is in Latin-1
    ASSERT_TRUE(std::any_of(linha.begin(), linha.end(), [](QChar c) { return c.unicode() > 127; }));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("senhabd.dat");
    teste::EscreveArquivo(arquivo, cp1252 + "\r\n" + CodificaSenha(QStringLiteral("outra")).toUtf8() + "\n");
    EXPECT_EQ(DecodificaSenha(LePrimeiraLinha(arquivo)), "Loja#2024");
}

TEST(Senha, CodificadorRecusa) {
    for (const QString &s : {QString(), QString(41, QLatin1Char('a')), QStringLiteral("a b"), QStringLiteral("é")})
        EXPECT_THROW(CodificaSenha(s), Erro) << s.toStdString();
}

} // namespace
