// TOVCDataAnalysis.Application.
#include "client/TOVCDataAnalysis/application.h"

#include "platform/com/registry.h"

namespace TOVCDataAnalysis {

// Loads the views and schemas of one registration data structure and turns state numbers into
// display texts. A reload runs in a fixed order: the folder schema, the stored views, then the
// schema of the table that the first view names. The schemas go into the session's list for this
// component, while the views stay in a holder that later calls without a reload read.
COM_REGISTER_CLASS("TOVCDataAnalysis.Application", Application);

Application::Application(com::Session& session, QObject* parent)
    : client::ApplicationBase(session, kComponent, parent) {}

void Application::loadSchemas() {
  client::schemas(session(), QString::fromLatin1(kComponent))
      .set(QStringLiteral("folder"), client::load(values().connectionString(), Policy::folderSchema()));
}

TOVCView::Views* Application::views(std::int32_t lFolder, std::int32_t lSeqNumber, bool bReloadViews) {
  std::unique_ptr<TOVCView::Views>& held = heldViews();
  if (!bReloadViews) return held.get();
  loadSchemas();
  const client::ClientValues v = values();
  // Destroys the previous collection, so a pointer returned by an earlier call must not be used
  // after a reload.
  held = std::make_unique<TOVCView::Views>();
  TOVCView::Views& views = *held;
  views.setConnectionString(v.connectionString());
  views.setProgramFolder(lSeqNumber);
  views.setCurrentUser(v.currentUser());
  std::int32_t programFolder = 0, user = 0;
  views.Populate(programFolder, user, true, true, 0);
  QString tableText;
  if (views.Count() == 0) {
    TOVCView::View* placeholder = views.Add(QStringLiteral("Key0"));
    placeholder->Caption = displayText(v, 256);
    placeholder->Position = 1;
  } else {
    tableText = views.Item(1)->ObjectSQL;
  }
  // Loaded into a copy and stored whole: a list being read elsewhere is never changed.
  client::Schemas& lists = client::schemas(session(), QString::fromLatin1(kComponent));
  const QString entity = QStringLiteral("entity");
  client::SchemaList rows = lists.has(entity) ? lists.get(entity).rows() : client::SchemaList{};
  client::gprocQueryRegistrationSchema(v.connectionString(), lFolder, lSeqNumber, tableText, rows);
  lists.set(entity, std::move(rows));
  return &views;
}

QString Application::GetStatusText(std::int16_t iStatus) const {
  // Indexed by state: 2 picks 359, which displayText looks up as 1359.
  static constexpr int kTexts[] = {350, 358, 359, 360};
  if (iStatus < 0 || iStatus > 3) return {};
  return displayText(values(), kTexts[iStatus]);
}

}  // namespace TOVCDataAnalysis
