#pragma once
// A connection with no database behind it, for translating statements when
// there is no catalogue to ask (traduz without a settings directory): every
// query runs and returns no row, so the catalogue look-ups of the
// translation find nothing; every execution is refused, because nothing
// could take effect. Opening and closing only change its state.
#include "PortaBanco.h"
#include <memory>

namespace qv {

class ConexaoVazia final : public ConexaoBanco {
public:
    void DefinePerfil(const PerfilConexao &perfil) override { perfil_ = perfil; }
    const PerfilConexao &Perfil() const override { return perfil_; }
    void Abre() override;
    void Fecha() override;
    bool Aberta() const override { return aberta_; }
    void ExecutaDireto(const QString &texto) override;
    void ChamaRotina(const QString &nome) override;
    void FechaTodosConjuntos() override;
    std::unique_ptr<ConjuntoDados> CriaConjunto() override;

private:
    PerfilConexao perfil_;
    bool aberta_ = false;
    // Its datasets keep a share of this count and are open only while it
    // stands where it stood when they opened: closing them all is counting
    // one up, and a dataset that outlives the connection needs nothing of it.
    std::shared_ptr<quint64> fechamentos_ = std::make_shared<quint64>(0);
};

} // namespace qv
