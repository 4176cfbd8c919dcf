#pragma once
// A translation on a given connection with a fresh run state, and the
// outcome with every out-parameter, so a case states all it expects.
#include "common/Motor.h"
#include "dialect/TraduzComando.h"
#include "tests/support/BancoRoteirizado.h"
#include "tests/support/ImpressaoQString.h"
#include <QString>
#include <gtest/gtest.h>

namespace qv::teste {

struct Saida {
    QString texto;
    QString sColuna, sTabela;
    bool bAtualizaNullFlag = false, bPermiteNulo = false, bIgnoraComando = false;
    QString sTabelaReorg;
};

// Translates on any connection of the port (the fake or real Firebird).
class Tradutor {
public:
    Tradutor(ConexaoBanco &conexao, int motor) : conexao_(conexao), SQL2_(conexao.CriaConjunto()) {
        estado.BancoDados = motor;
        estado.MostraErro = true;
    }

    // sColuna and sTabela start as the previous call left them, as in the runner.
    Saida Traduz(const QString &sComando) {
        ContextoTraducao ctx{estado, *SQL2_, conexao_};
        Saida r;
        r.sColuna = coluna_;
        r.sTabela = tabela_;
        // Entry values the translation must overwrite.
        r.bAtualizaNullFlag = r.bPermiteNulo = r.bIgnoraComando = true;
        r.sTabelaReorg = QStringLiteral("LIXO");
        r.texto = TraduzComando(ctx, sComando, r.sColuna, r.sTabela, r.bAtualizaNullFlag, r.bPermiteNulo,
                                r.bIgnoraComando, r.sTabelaReorg);
        coluna_ = r.sColuna;
        tabela_ = r.sTabela;
        return r;
    }
    QString Texto(const QString &sComando) { return Traduz(sComando).texto; }

    ConjuntoDados &SQL2() { return *SQL2_; }
    EstadoExecucao estado;

private:
    ConexaoBanco &conexao_;
    std::unique_ptr<ConjuntoDados> SQL2_;
    QString coluna_, tabela_;
};

// The scripted fake, opened, for the engines that cannot run here.
struct Roteiro {
    explicit Roteiro(int motor) : tradutor(banco, motor) { banco.Abre(); }
    QStringList Consultas() const { return banco.Textos(BancoRoteirizado::Tipo::Consulta); }
    BancoRoteirizado banco;
    Tradutor tradutor;
};

using Linha = QVariantMap;

} // namespace qv::teste
