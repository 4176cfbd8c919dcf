#pragma once
// The view port: what a run touches of the window, so the run logic stays
// free of widgets and the window and the terminal both drive it.
#include <QString>

namespace qv {

class PortaVisao {
public:
    virtual ~PortaVisao() = default;
    virtual void DefineBanco(const QString &texto) = 0;  // lblBanco
    virtual void DefineVersao(const QString &texto) = 0; // lblVersao
    virtual void DefineProgressoMaximo(int maximo) = 0;
    virtual int Progresso() const = 0;
    virtual void DefineProgresso(int posicao) = 0;
    virtual void LimpaComando() = 0; // mmoComando
    virtual void AdicionaComando(const QString &linha) = 0;
    virtual void CursorEspera(bool espera) = 0;
    virtual void ProcessaEventos() = 0;
    // What the run is doing, for views that report it as it goes (the
    // terminal's progress line); the window shows the statement in its memo.
    // Called before each statement is executed, with the counts so far.
    virtual void ComandoEmCurso(int executados, int falhas, const QString &texto) {
        (void)executados, (void)falhas, (void)texto;
    }
    // Called when a statement that took effect could not be recorded in the
    // ledger, with the count of such statements so far.
    virtual void SemRegistro(int total) { (void)total; }
    // Called before a pause of the script ("ESPERA;") begins.
    virtual void Pausa(int milissegundos) { (void)milissegundos; }
    // A line the user is to read before the run goes on, that asks for no
    // answer (a run that starts without its lock); the memo by default.
    virtual void Nota(const QString &linha) {
        LimpaComando();
        AdicionaComando(linha);
    }
};

// A view that shows nothing and only keeps the progress position, for the
// programs that run without a window and report nothing as they go.
class VisaoMuda : public PortaVisao {
public:
    void DefineBanco(const QString &) override {}
    void DefineVersao(const QString &) override {}
    void DefineProgressoMaximo(int) override {}
    int Progresso() const override { return progresso_; }
    void DefineProgresso(int p) override { progresso_ = p; }
    void LimpaComando() override {}
    void AdicionaComando(const QString &) override {}
    void CursorEspera(bool) override {}
    void ProcessaEventos() override {}

private:
    int progresso_ = 0;
};

} // namespace qv
