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
    virtual void LimpaComando() = 0;                     // mmoComando
    virtual void AdicionaComando(const QString &linha) = 0;
    virtual void CursorEspera(bool espera) = 0;
    virtual void ProcessaEventos() = 0;
};

} // namespace qv
