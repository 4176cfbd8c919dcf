#include "common/Erro.h"
#include "common/EstadoExecucao.h"
#include "common/Texto.h"
#include <gtest/gtest.h>
#include <random>

using namespace qv;

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

TEST(Texto, ContemEPosicao) {
    struct Caso {
        const char *s, *x;
        bool contem;
        int pos;
    };
    const Caso casos[] = {
        {"ADDRESS", "ADD", true, 1}, {"UPDATE T", "DATE", true, 3}, {"X = 'a;b'", ";", true, 7},
        {"abc", "B", false, 0},      {"abc", "", true, 0}, // nothing to find: no position
        {"", "a", false, 0},         {"aXaX", "X", true, 2},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Contem(S(c.s), S(c.x)), c.contem) << c.s << " / " << c.x;
        EXPECT_EQ(Posicao(S(c.x), S(c.s)), c.pos) << c.s << " / " << c.x;
    }
}

TEST(Texto, CopiaLimitaIndiceEContagem) {
    struct Caso {
        const char *s;
        int i, n;
        const char *r;
    };
    const Caso casos[] = {
        {"abcdef", 2, 3, "bcd"}, {"abcdef", 0, 2, "ab"}, {"abcdef", -5, 2, "ab"}, {"abcdef", 5, 10, "ef"},
        {"abcdef", 7, 1, ""},    {"abcdef", 2, -1, ""},  {"abcdef", 1, 0, ""},    {"", 1, 3, ""},
    };
    for (const Caso &c : casos) EXPECT_EQ(Copia(S(c.s), c.i, c.n), S(c.r)) << c.s << " " << c.i << " " << c.n;
}

TEST(Texto, TrocasNaoProcuramOTextoInserido) {
    struct Caso {
        const char *s, *x, *y;
        bool todas, semCaixa;
        const char *r;
    };
    const Caso casos[] = {
        {"a a a", "a", "b", false, false, "b a a"},
        {"a a a", "a", "b", true, false, "b b b"},
        {"aaa", "a", "aa", true, false, "aaaaaa"}, // inserted text is not searched again
        {"aaaa", "aa", "a", true, false, "aa"},    // left to right, no overlap
        {"abc", "", "X", true, false, "abc"},      // empty X: unchanged
        {"abc", "", "X", false, true, "abc"},
        {"x varchar2(10)", "VARCHAR2", "VARCHAR", true, true, "x VARCHAR(10)"},
        {"Número número", "NÚMERO", "N", true, true, "N N"}, // locale upper-case of accented letters
        {"date Date DATE", "DATE", "d", false, true, "d Date DATE"},
        {"abc", "B", "x", true, false, "abc"}, // case-sensitive when not asked otherwise
    };
    for (const Caso &c : casos) {
        QString r;
        if (c.semCaixa)
            r = c.todas ? TrocaTodosSemCaixa(S(c.s), S(c.x), S(c.y)) : TrocaPrimeiroSemCaixa(S(c.s), S(c.x), S(c.y));
        else r = c.todas ? TrocaTodos(S(c.s), S(c.x), S(c.y)) : TrocaPrimeiro(S(c.s), S(c.x), S(c.y));
        EXPECT_EQ(r, S(c.r)) << c.s << " / " << c.x << " -> " << c.y;
    }
    EXPECT_TRUE(ContemSemCaixa(S("create sequence"), S("SEQUENCE")));
    EXPECT_EQ(ApagaPrimeiro(S("NOT NULL NOT NULL"), S("NOT NULL")), S(" NOT NULL"));
    EXPECT_EQ(ApagaTodos(S("a;b;c"), S(";")), S("abc"));
}

TEST(Texto, CaixaAltaTrimECabeca) {
    EXPECT_EQ(MaiusculasAscii(S("ação ç z{")), S("AçãO ç Z{")); // ASCII letters only
    EXPECT_EQ(MaiusculasLocal(S("ação")), S("AÇÃO"));
    EXPECT_EQ(MaiusculasLocal(S("straße")).size(), 6); // one character for one
    EXPECT_EQ(Apara(S("\t\r\n  x y \x01\x1f ")), S("x y"));
    EXPECT_EQ(Apara(S(" \t ")), S(""));
    EXPECT_EQ(Apara(QString(QChar(0xA0)) + S("x")), QString(QChar(0xA0)) + S("x")); // only codes up to 32
    EXPECT_EQ(Cabeca(S("FAT_CLIENTE ADD X")), S("FAT_CLIENTE "));
    EXPECT_EQ(Cabeca(S("SEMBRANCO")), S(""));
    EXPECT_EQ(Cabeca(S(" X")), S(" "));
}

// Precisions, scales and the header's release numbers are read by one rule:
// blanks before, a sign, ASCII digits to the end, nothing toInt would take
// beyond that.
TEST(Texto, InteiroDecimal) {
    const struct {
        const char *texto;
        int valor;
    } aceitos[] = {{"0", 0}, {"18", 18}, {"  7", 7}, {"+5", 5}, {"-12", -12}, {"007", 7}, {"2147483647", 2147483647}};
    for (const auto &c : aceitos) EXPECT_EQ(InteiroDecimal(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    const char *recusados[] = {"", " ", "+", "-", "7 ", "1 2", "0x1A", "1e3", "3.0", "--1", "2147483648", "\xd9\xa3"};
    for (const char *texto : recusados) {
        try {
            InteiroDecimal(QString::fromUtf8(texto));
            ADD_FAILURE() << "accepted: " << texto;
        } catch (const Erro &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(texto)));
        }
    }
}

TEST(Texto, LiteralSqlDobraAsAspas) {
    EXPECT_EQ(AspasDobradas(QStringLiteral("D'AVILA''S")), QStringLiteral("D''AVILA''''S"));
    EXPECT_EQ(LiteralSql(QStringLiteral("O'K")), QStringLiteral("'O''K'"));
    EXPECT_EQ(LiteralSql(QString()), QStringLiteral("''"));
}

TEST(Texto, LinhasDoTextoEmCadaFimDeLinha) {
    const struct {
        const char *texto;
        QStringList linhas;
    } casos[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
    };
    for (const auto &c : casos) EXPECT_EQ(LinhasDoTexto(QString::fromUtf8(c.texto)), c.linhas) << c.texto;
}

TEST(EstadoExecucao, ValoresIniciais) {
    const EstadoExecucao e;
    EXPECT_EQ(e.ContaIndicesDB2, 0);
    EXPECT_EQ(e.BancoDados, 0);
    EXPECT_FALSE(e.MostraErro);
    EXPECT_FALSE(e.bPvTiraTry);
    EXPECT_FALSE(e.UsuarioPadraoFirebird);
    EXPECT_TRUE(e.StringComandos.isEmpty());
    EXPECT_TRUE(e.SenhadoBanco.isEmpty());
    std::uint8_t c = e.ContaIndicesDB2;
    c = std::uint8_t(c + 256 + 1);
    EXPECT_EQ(c, 1); // a byte, as the rename counter is
}

// The searches and case mappings are tuned for speed (several positions at a
// time); on random texts of every length around the block sizes they must
// answer exactly as Qt's plain operations do.
TEST(Texto, BuscasRapidasIguaisAsDoQt) {
    std::mt19937 sorteio(42);
    const QString alfabeto = QString::fromUtf8("ab;'AéÉz ");
    auto aleatorio = [&](int maximo) {
        QString t;
        const int n = int(sorteio() % unsigned(maximo + 1));
        for (int i = 0; i < n; ++i) t += alfabeto[int(sorteio() % unsigned(alfabeto.size()))];
        return t;
    };
    for (int rodada = 0; rodada < 20000; ++rodada) {
        const QString s = aleatorio(40), x = aleatorio(4), y = aleatorio(3);
        EXPECT_EQ(Contem(s, x), s.contains(x));
        EXPECT_EQ(Posicao(x, s), x.isEmpty() ? 0 : int(s.indexOf(x)) + 1);
        if (!x.isEmpty()) {
            EXPECT_EQ(TrocaTodos(s, x, y), QString(s).replace(x, y)) << s.toStdString() << " / " << x.toStdString();
        }
        QString local;
        for (QChar c : s) local += c.toUpper();
        EXPECT_EQ(MaiusculasLocal(s), local);
        QString ascii = s;
        for (QChar &c : ascii)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
        EXPECT_EQ(MaiusculasAscii(s), ascii);
    }
}

// The same searches over characters that stress their filters: letters in
// both cases, non-ASCII letters whose upper case is ASCII (ı, ſ) or another
// non-ASCII one, characters that pack to one byte with others (0x100 and
// 0x1FF, 0x8000 and 0xFFFF, NUL), the halves of a surrogate pair; texts long
// enough for several blocks of sixteen. Ignoring case must give what the
// plain search gives over the upper-cased copies, positions in the original.
TEST(Texto, BuscasSemCaixaIguaisAsDasCopiasEmMaiusculas) {
    std::mt19937 sorteio(7);
    const char16_t alfabeto[] = {u'a',      u'A',      u'i',      u'I',      u's',      u'S',      u' ',
                                 u';',      u'\u0131', u'\u017f', u'\u00e9', u'\u00c9', u'\u00df', u'\u0100',
                                 u'\u01ff', u'\u8000', u'\uffff', u'\0',     u'\xd83d', u'\xde00'};
    auto aleatorio = [&](int maximo) {
        QString t;
        const int n = int(sorteio() % unsigned(maximo + 1));
        for (int i = 0; i < n; ++i) t += QChar(alfabeto[sorteio() % std::size(alfabeto)]);
        return t;
    };
    auto maiusculas = [](const QString &s) {
        QString r;
        for (QChar c : s) r += c.toUpper();
        return r;
    };
    // Every (or the first) X of the upper-cased S replaced in S itself.
    auto trocaNasCopias = [&](const QString &s, const QString &x, const QString &y, bool todas) {
        const QString S = maiusculas(s), X = maiusculas(x);
        QString r;
        qsizetype inicio = 0, p;
        while ((p = S.indexOf(X, inicio)) >= 0) {
            r += s.mid(inicio, p - inicio) + y;
            inicio = p + X.size();
            if (!todas) break;
        }
        return r + s.mid(inicio);
    };
    for (int rodada = 0; rodada < 20000; ++rodada) {
        const QString s = aleatorio(70), x = aleatorio(rodada % 2 ? 2 : 5), y = aleatorio(2);
        const std::string onde = s.toStdString() + " / " + x.toStdString();
        EXPECT_EQ(ContemSemCaixa(s, x), maiusculas(s).contains(maiusculas(x))) << onde;
        EXPECT_EQ(Contem(s, x), s.contains(x)) << onde;
        if (x.isEmpty()) continue;
        EXPECT_EQ(TrocaTodosSemCaixa(s, x, y), trocaNasCopias(s, x, y, true)) << onde;
        EXPECT_EQ(TrocaPrimeiroSemCaixa(s, x, y), trocaNasCopias(s, x, y, false)) << onde;
        EXPECT_EQ(TrocaTodos(s, x, y), QString(s).replace(x, y)) << onde;
    }
}
