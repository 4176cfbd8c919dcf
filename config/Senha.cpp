#include "Senha.h"
#include "common/Erro.h"
#include "common/Texto.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>

namespace qv {

namespace TabelasSenha {
const QString AlfabetoComprimento = QStringLiteral("59]%=pkHLV7|l}K&r{zS'i,c!P/JAtoNs~bExTWB");
const QString AlfabetoSimbolos = QStringLiteral("m)Pñ-8C$4åÓOê_!Ù5LFÈâaénësüiYxyu}JvSÜ3HtrÚ6É(QfhANà>dB|G9/"
                                                "[V'ÅÄè%äÑÔ]+ÛcôÖËÇ;jp*öíZÍúWÌURXl@,D");
const std::array<int, 40> Posicoes = {12,  14,  18,  26,  28,  39,  42,  49,  73,  77,  80,  94,  96,  104,
                                      111, 118, 122, 125, 136, 139, 142, 149, 150, 151, 158, 164, 169, 176,
                                      186, 187, 191, 193, 213, 230, 232, 233, 234, 237, 243, 253};
const QString Saida = QStringLiteral("@2*NYdac:'nq?l]UT<(kA1>-5#\\&ERX!hxvBGZw6FzpiSO}7Kt=I9\"J3+_"
                                     "4[WL8|j~m0%/@{g.Cuo,$Vr^QHsPyebfD`M;)");
} // namespace TabelasSenha

namespace {

using namespace TabelasSenha;

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Senha)
};

constexpr int PosicaoMaxima = 254;
// A written line reaches one past the highest position, where its length
// character stands, so it never collides with a carried character.
constexpr int TamanhoLinha = PosicaoMaxima + 1;

bool MembroDasPosicoes(int j) { return std::binary_search(Posicoes.begin(), Posicoes.end(), j); }

} // namespace

QString DecodificaSenha(const QString &linha, QString *aviso) {
    const int n = int(linha.size());
    const int L = n > 0 ? Posicao(linha.right(1), AlfabetoComprimento) : 0;
    if (L == 0) {
        if (aviso) *aviso = Textos::tr("The password file gives an empty password (its length mark is not valid)");
        return {};
    }
    // The L lowest positions carry the password; the highest of them must
    // lie inside the line.
    if (Posicoes[size_t(L - 1)] > n) {
        if (aviso)
            *aviso = Textos::tr("The password file's line is too short (%1 characters) for the length it "
                                "announces; the password is taken as empty")
                         .arg(n);
        return {};
    }
    QString resultado;
    int contador = int(Posicoes.size());
    for (int j = PosicaoMaxima; j >= 1; --j) {
        if (!MembroDasPosicoes(j)) continue;
        if (contador <= L) {
            const int k = Posicao(linha.mid(j - 1, 1), AlfabetoSimbolos);
            resultado += Saida.at(k);
        }
        --contador;
    }
    if (aviso) aviso->clear();
    return resultado;
}

QString CodificaSenha(const QString &senha) {
    const int L = int(senha.size());
    if (L == 0) throw Erro(Textos::tr("The password is empty"));
    if (L > int(Posicoes.size()))
        throw Erro(Textos::tr("The password is longer than %1 characters").arg(Posicoes.size()));
    for (const QChar c : senha)
        if (c.unicode() < 33 || c.unicode() > 126)
            throw Erro(Textos::tr("The password may hold only the printable ASCII characters (codes 33 to "
                                  "126): no blanks, accents or control characters"));

    auto *aleatorio = QRandomGenerator::system();
    QString linha(TamanhoLinha, QChar(u' '));
    for (int j = 0; j < PosicaoMaxima; ++j)
        linha[j] = AlfabetoSimbolos.at(aleatorio->bounded(int(AlfabetoSimbolos.size())));
    // The first character goes to the highest of the L lowest positions, the
    // last to the lowest position.
    for (int i = 0; i < L; ++i) {
        const int k = int(Saida.indexOf(senha.at(i), 1)); // 1..94: the code-64 entry at 0 is the decoder's fallback
        linha[Posicoes[size_t(L - 1 - i)] - 1] = AlfabetoSimbolos.at(k - 1);
    }
    linha[TamanhoLinha - 1] = AlfabetoComprimento.at(L - 1);
    return linha;
}

} // namespace qv
