// TOVCDataAnalysis.Application: the registration component's entry object (module 60): the
// log-in values, the views of one registration data structure read from the data database with
// the folder and registration schemas, and the names of the registration states.
#pragma once

#include "client/common/application.h"
#include "client/TOVCDataAnalysis/policy.h"

namespace TOVCDataAnalysis {

class Application : public client::ApplicationBase {
  Q_OBJECT
  // Read without arguments: folder 0, data structure 0, reloaded.
  Q_PROPERTY(QObject* Views READ reloadedViews)

 public:
  // A new entry object leaves the session's Viewer as its program set it.
  explicit Application(com::Session& session, QObject* parent = nullptr);

  std::uint8_t ProgramFolder() const override { return Policy::module; }

  // With bReloadViews the folder schema, the views of data structure lSeqNumber (stored under
  // it as program folder, web-viewer views included; a "Key0" placeholder when there is none)
  // and the schema of the table the first view names are read again; without it the views held
  // are returned, nothing when none were read. A failing folder schema keeps the views held.
  TOVCView::Views* views(std::int32_t lFolder = 0, std::int32_t lSeqNumber = 0, bool bReloadViews = true);
  Q_INVOKABLE QObject* Views(std::int32_t lFolder = 0, std::int32_t lSeqNumber = 0, bool bReloadViews = true) {
    return views(lFolder, lSeqNumber, bReloadViews);
  }
  QObject* reloadedViews() { return views(); }

  // "Draft", "Awaits approval", "Rejected", "Closed" for 0 to 3; empty for any other state.
  Q_INVOKABLE QString GetStatusText(std::int16_t iStatus) const;

 protected:
  void loadSchemas() override;
};

}  // namespace TOVCDataAnalysis
