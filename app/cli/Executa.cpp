// quorvane-cli executa: one run, as the window's Execute button does it, for
// machines without a display. Boxes become text on standard error; questions
// are asked on the terminal, and answered No when there is none.
// Exit status: 0 the log holds only its header, 1 failures were logged,
// 2 no run (settings, ledger key, connection, a refused check or a No) or a
// run that an error ended before its end.
#include "Comandos.h"
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "config/Configuracoes.h"
#include "config/Inicio.h"
#include "platform/ConexaoQt.h"
#include "scripts/Catalogo.h"
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace qv;
using namespace qv::cli;

QString SemAtalho(QString rotulo) { return rotulo.remove(QLatin1Char('&')); }

class AvisoTerminal final : public PortaAviso {
public:
    void Mensagem(const QString &texto) override { Erros() << texto << "\n"; Erros().flush(); }
    void Erro(const QString &texto) override { Erros() << "ERROR: " << texto << "\n"; Erros().flush(); }
    bool Confirma(const QString &legenda, const QString &texto, const QString &sim, const QString &nao,
                  bool padraoNao) override {
        Erros() << legenda << "\n" << texto << "\n" << SemAtalho(sim) << " / " << SemAtalho(nao) << " (y/s = "
                << SemAtalho(sim) << ")? ";
        if (!isatty(STDIN_FILENO)) {
            Erros() << SemAtalho(nao) << " (no terminal to answer)\n";
            Erros().flush();
            return false;
        }
        Erros().flush();
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) return false;
        const QString resposta = QString::fromLocal8Bit(entrada.readLine()).trimmed().toLower();
        if (resposta.isEmpty()) return !padraoNao;
        return resposta.startsWith(QLatin1Char('y')) || resposta.startsWith(QLatin1Char('s'));
    }
};

class VisaoTerminal final : public PortaVisao {
public:
    void DefineBanco(const QString &t) override { Erros() << "Base: " << t << "\n"; }
    void DefineVersao(const QString &t) override { Erros() << "Version: " << t << "\n"; }
    void DefineProgressoMaximo(int m) override { maximo_ = m; }
    int Progresso() const override { return progresso_; }
    void DefineProgresso(int p) override {
        progresso_ = p;
        if (p > 0) {
            Erros() << p << "%\n";
            Erros().flush();
        }
    }
    void LimpaComando() override {}
    void AdicionaComando(const QString &) override {}
    void CursorEspera(bool) override {}
    void ProcessaEventos() override {}

private:
    int maximo_ = 100, progresso_ = 0;
};

int Executa(const QStringList &argumentos) {
    AvisoTerminal aviso;
    VisaoTerminal visao;
    SistemaReal sistema;
    try {
        const Configuracoes config = Configuracoes::Carrega(Configuracoes::CaminhoPadrao());
        // The window's creation defaults.
        EstadoExecucao estado;
        PreparaEstadoDeCriacao(estado, config.SenhaPadraoBanco, Idioma);

        ComponentesBanco banco(std::make_unique<ConexaoQt>(config.Odbc));
        SequenciaInicial(estado, banco, config, argumentos, visao, aviso,
                         [](const QString &aviso) { Erros() << aviso << "\n"; });
        AmbienteExecucao ambiente{estado, banco, config, aviso, visao, sistema};
        const ResultadoExecucao r = IniciaExecucao(ambiente);
        if (!r.CaminhoLog.isEmpty()) Saida() << r.CaminhoLog << "\n";
        switch (r.Desfecho) {
        case DesfechoExecucao::Concluida:
            return r.FalhasRegistradas == 0 ? 0 : 1;
        case DesfechoExecucao::SemChaveLivro:
        case DesfechoExecucao::SemConexao:
        case DesfechoExecucao::Recusada:
        case DesfechoExecucao::Ocupada:
        case DesfechoExecucao::SemEspaco:
            return 2;
        case DesfechoExecucao::Interrompida:
            return 3;
        }
        return 2;
    } catch (const std::exception &x) {
        const auto *e = dynamic_cast<const qv::Erro *>(&x);
        Erros() << "ERROR: " << (e ? e->Mensagem() : QString::fromLocal8Bit(x.what())) << "\n";
        return 2;
    }
}

Registro r("executa", "one update run ([/DIR=directory] [/EXE=AUTO]); exit 0 clean log, 1 failures logged, 2 no run",
           &Executa);

} // namespace
