#pragma once
// Quiet ports for the benchmark programs: no box is shown and no question is
// answered Yes (as quorvane-cli without a terminal), the view draws nothing,
// and the system port may leave out the "ESPERA;" pause, counting it instead.
#include "platform/PortaAviso.h"
#include "platform/PortaSistema.h"
#include "platform/PortaVisao.h"
#include <cstdio>

namespace qv::bancada {

class AvisoMudo final : public PortaAviso {
public:
    void Mensagem(const QString &texto) override { std::fprintf(stderr, "%s\n", qPrintable(texto)); }
    void Erro(const QString &texto) override { std::fprintf(stderr, "ERROR: %s\n", qPrintable(texto)); }
    bool Confirma(const QString &, const QString &, const QString &, const QString &, bool) override { return false; }
};

class SistemaSemEspera final : public PortaSistema {
public:
    explicit SistemaSemEspera(bool dorme) : dorme_(dorme) {}
    void Dorme(int ms) override {
        ++pausas;
        if (dorme_) real_.Dorme(ms);
    }
    QDateTime Agora() const override { return real_.Agora(); }
    QString CaminhoPrograma() const override { return real_.CaminhoPrograma(); }
    bool AbreNoEditor(const QString &caminho) override { return real_.AbreNoEditor(caminho); }
    int pausas = 0;

private:
    bool dorme_;
    SistemaReal real_;
};

} // namespace qv::bancada
