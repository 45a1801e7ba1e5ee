// The HTML edit surface: its page in an off-the-record profile, the channel to the kernel, the
// state the questions are answered from, and the order of the writes.
#include "Source/Main/editors/surface/htmlsurface.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFile>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <map>
#include <set>

#include "Source/Main/editors/surface/surfacedialogs.h"
#include "Source/Main/editors/surface/surfacepage.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

// Makes a web page with an editing script, the kernel, usable as an ordinary widget. HtmlSurface
// is the outer face, and SurfaceParts holds the page, its channel and the traffic. Calls that
// change the document become numbered JSON requests through send(), queued until the kernel is
// ready; most questions are answered at once from the last state and body it sent back. The
// numbers tie answers to requests, and loads, find results, flushBody and isSettled rest on them.
// When the render process dies, the cached body stays, and reload() puts it into a fresh page.
static void initSurfaceResources() { Q_INIT_RESOURCE(surface); }

namespace editors {

// The set repeats the numbers of Decmd by hand. A number added to the enum has to be added here
// too, or queryStatus() calls it unsupported and command() throws unless its switch handles it
// first.
bool isDecmd(int id) {
  static const std::set<int> known = {
      DECMD_BOLD, DECMD_COPY, DECMD_CUT, DECMD_DELETE, DECMD_DELETECELLS, DECMD_DELETECOLS, DECMD_DELETEROWS,
      DECMD_FINDTEXT, DECMD_FONT, DECMD_GETBLOCKFMT, DECMD_GETBLOCKFMTNAMES, DECMD_GETFONTNAME, DECMD_GETFONTSIZE,
      DECMD_HYPERLINK, DECMD_INDENT, DECMD_INSERTCELL, DECMD_INSERTCOL, DECMD_INSERTROW, DECMD_INSERTTABLE,
      DECMD_ITALIC, DECMD_JUSTIFYCENTER, DECMD_JUSTIFYLEFT, DECMD_JUSTIFYRIGHT, DECMD_MAKE_ABSOLUTE,
      DECMD_MERGECELLS, DECMD_ORDERLIST, DECMD_OUTDENT, DECMD_PASTE, DECMD_SELECTALL, DECMD_SEND_TO_BACK,
      DECMD_SETBACKCOLOR, DECMD_SETBLOCKFMT, DECMD_SETFONTNAME, DECMD_SETFONTSIZE, DECMD_SETFORECOLOR,
      DECMD_SPLITCELL, DECMD_UNDERLINE, DECMD_UNORDERLIST};
  return known.count(id) > 0;
}

namespace detail {

namespace {

QString resourceText(const QString& path) {
  QFile f(path);
  // A resource that cannot be opened gives empty text and no error.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Matches the kernel's words exactly; an unknown or missing one counts as no selection.
SelectionKind kindOf(const QString& s) {
  if (s == QLatin1String("Control")) return SelectionKind::Control;
  if (s == QLatin1String("Text")) return SelectionKind::Text;
  return SelectionKind::None;
}

// A table value as the command takes it: the surface's own parameter, or its members by name.
InsertTableParam tableParamOf(const QVariant& value) {
  // The exact type is tested as well, because canConvert alone also accepts types that merely have
  // a converter.
  if (value.canConvert<InsertTableParam>() && value.userType() == qMetaTypeId<InsertTableParam>())
    return value.value<InsertTableParam>();
  InsertTableParam p;
  // A name the map lacks keeps its default, so an empty value gives a table of 2 by 2. The names
  // are matched with their case.
  const QVariantMap m = value.toMap();
  if (m.contains(QStringLiteral("NumRows"))) p.NumRows = com::toLong(m.value(QStringLiteral("NumRows")));
  if (m.contains(QStringLiteral("NumCols"))) p.NumCols = com::toLong(m.value(QStringLiteral("NumCols")));
  if (m.contains(QStringLiteral("TableAttrs"))) p.TableAttrs = com::textOf(m.value(QStringLiteral("TableAttrs")));
  if (m.contains(QStringLiteral("CellAttrs"))) p.CellAttrs = com::textOf(m.value(QStringLiteral("CellAttrs")));
  if (m.contains(QStringLiteral("Caption"))) p.Caption = com::textOf(m.value(QStringLiteral("Caption")));
  return p;
}

}  // namespace

// The last state the kernel sent.
struct SurfaceState {
  SelectionKind kind = SelectionKind::None;
  HtmlElement element;
  bool inTable = false;
  // Command number to DecmdStatus. A number the kernel did not send is read as disabled by
  // queryStatus().
  QHash<int, int> status;
  QString fontName, blockFormat, text, link;
  // An HTML font size, not points; 0 when none is known.
  int fontSize = 0;
};

class SurfaceParts {
 public:
  explicit SurfaceParts(HtmlSurface* surface);
  ~SurfaceParts();

  void start();
  void load();
  // Sends a request in order, or keeps it until the kernel is ready; 0 when the page is gone.
  qint64 send(QJsonObject request);
  void onReady();
  void onState(const QString& json);
  void onBody(const QString& html, const QString& head, const QString& bodyAttributes, int seq);
  void onResult(int seq, const QString& json);
  void onTerminated(QWebEnginePage::RenderProcessTerminationStatus status);
  void onContextMenu(QContextMenuEvent* e);
  void sendFlags();
  void fontDialog();
  void linkDialog();

  HtmlSurface* q;
  QStackedLayout* stack = nullptr;
  SurfaceView* view = nullptr;
  QWidget* deadPanel = nullptr;
  QLabel* deadText = nullptr;
  QWebEngineProfile* profile = nullptr;
  SurfacePage* page = nullptr;
  QWebChannel* channel = nullptr;
  SurfaceBridge* bridge = nullptr;
  // The profile keeps a bare pointer to this, so the gate must outlive it; the destructor sees to
  // that.
  FolderGate gate;
  QStringList folders;

  // ready means that the kernel of the current page takes requests; alive means that the render
  // process has not died. While the page loads, alive is true and ready is false, and send()
  // queues.
  bool started = false, ready = false, alive = true;
  // announceInitial lets the next state announce the document as complete; restoreBody makes
  // onReady() put the cached body into the new page.
  bool announceInitial = false, restoreBody = false;
  // seq is the last number given out, acked the highest one a state has answered, and bodySeq the
  // highest one a body has answered. None of them starts again at a reload.
  qint64 seq = 0, acked = 0, bodySeq = 0;
  QStringList queue;
  // Numbers of the body and document sets whose body has not come back yet. The set is sorted, so
  // onBody() can take the finished ones from its front.
  std::set<qint64> loads;
  // Callbacks waiting for an answer, by request number. Each is called once: by onResult(), or by
  // onTerminated() with an empty object.
  std::map<qint64, std::function<void(const QJsonObject&)>> results;
  SurfaceState state;
  // The text as last set or sent back. It lives outside the page, which is why it survives the
  // loss of the render process.
  QString body, head, bodyAttributes;
  // Kept here as well as sent, since a newly loaded kernel has to be told again; see sendFlags().
  bool borders = false, details = false, atomic = false;
  QStringList menuStrings;
  QList<int> menuStates;
  QTimer bodyTimer;
  // A member because printing goes on after printDocument() has returned.
  std::unique_ptr<QPrinter> printer;
};

SurfaceParts::SurfaceParts(HtmlSurface* surface) : q(surface) {
  // The resource macro does not work inside a namespace, hence the function at the top of the
  // file.
  initSurfaceResources();
  // Off the record: nothing of the page is kept on disk. The document's own scripts are off;
  // the kernel runs in its own world, which that switch does not reach.
  profile = new QWebEngineProfile(q);
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile->setSpellCheckEnabled(false);
  // Requests from the page pass through the gate, which setLocalFolders() gives the folders.
  profile->setUrlRequestInterceptor(&gate);
  QWebEngineSettings* s = profile->settings();
  using A = QWebEngineSettings;
  for (const auto a : {A::JavascriptEnabled, A::JavascriptCanOpenWindows, A::LocalContentCanAccessRemoteUrls,
                       A::LocalStorageEnabled, A::PluginsEnabled, A::AutoLoadIconsForPage, A::TouchIconsEnabled,
                       A::HyperlinkAuditingEnabled, A::ErrorPageEnabled, A::WebGLEnabled, A::Accelerated2dCanvasEnabled,
                       A::ScreenCaptureEnabled, A::DnsPrefetchEnabled, A::PdfViewerEnabled, A::NavigateOnDropEnabled,
                       A::FullScreenSupportEnabled, A::AllowRunningInsecureContent, A::AllowGeolocationOnInsecureOrigins,
                       A::AllowWindowActivationFromJavaScript, A::FocusOnNavigationEnabled, A::SpatialNavigationEnabled})
    s->setAttribute(a, false);
  // The kernel's copy, cut and paste.
  s->setAttribute(A::JavascriptCanAccessClipboard, true);
  s->setAttribute(A::JavascriptCanPaste, true);
  // The page has a file address as its base, and without this setting the pictures of a local
  // folder would not load.
  s->setAttribute(A::LocalContentCanAccessFileUrls, true);
  s->setAttribute(A::WebRTCPublicInterfacesOnly, true);
  s->setUnknownUrlSchemePolicy(A::DisallowUnknownUrlSchemes);
  // The fonts the documents name; fontconfig has metric twins of them.
  s->setFontFamily(A::StandardFont, QStringLiteral("Times New Roman"));
  s->setFontFamily(A::SerifFont, QStringLiteral("Times New Roman"));
  s->setFontFamily(A::SansSerifFont, QStringLiteral("Arial"));
  s->setFontFamily(A::FixedFont, QStringLiteral("Courier New"));
  s->setFontSize(A::DefaultFontSize, 16);

  page = new SurfacePage(profile, q);
  page->setBackgroundColor(Qt::white);
  QWebEngineScript kernel;
  kernel.setName(QStringLiteral("sorvani-surface-kernel"));
  // The channel's client library comes first in the one script, so that it is defined before the
  // kernel's code runs.
  kernel.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + u'\n' +
                       resourceText(QStringLiteral(":/sorvani/surface/kernel.js")));
  // Must be the same world as the one given to setWebChannel below; in another world the script
  // would find no channel transport.
  kernel.setWorldId(QWebEngineScript::ApplicationWorld);
  // The script runs once the document's elements exist.
  kernel.setInjectionPoint(QWebEngineScript::DocumentReady);
  kernel.setRunsOnSubFrames(false);
  page->scripts().insert(kernel);

  bridge = new SurfaceBridge(q);
  channel = new QWebChannel(q);
  channel->registerObject(QStringLiteral("host"), bridge);
  page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

  view = new SurfaceView(q);
  view->setPage(page);
  view->setContextMenuPolicy(Qt::DefaultContextMenu);
  view->onContextMenu = [this](QContextMenuEvent* e) { onContextMenu(e); };

  deadPanel = new QWidget(q);
  deadPanel->setObjectName(QStringLiteral("pnlSurfaceStopped"));
  deadText = new QLabel(deadPanel);
  deadText->setObjectName(QStringLiteral("lblSurfaceStopped"));
  deadText->setWordWrap(true);
  deadText->setAlignment(Qt::AlignCenter);
  auto* reloadButton = new QPushButton(HtmlSurface::tr("&Reload the editor"), deadPanel);
  reloadButton->setObjectName(QStringLiteral("cmdSurfaceReload"));
  auto* deadLayout = new QVBoxLayout(deadPanel);
  deadLayout->addStretch();
  deadLayout->addWidget(deadText);
  deadLayout->addWidget(reloadButton, 0, Qt::AlignHCenter);
  deadLayout->addStretch();
  QObject::connect(reloadButton, &QPushButton::clicked, q, [this] { q->reload(); });

  stack = new QStackedLayout(q);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(view);
  stack->addWidget(deadPanel);

  // Starting a running timer restarts it, so a burst of changes asks for the body once. Changes at
  // 0, 100 and 200 ms give one request at 450 ms.
  bodyTimer.setSingleShot(true);
  bodyTimer.setInterval(250);
  QObject::connect(&bodyTimer, &QTimer::timeout, q, [this] { send(QJsonObject{{QStringLiteral("op"), QStringLiteral("body")}}); });

  // This is connected before a flushBody() loop can listen to the same bridge. Slots run in the
  // order of their connection, so the cached body is up to date when that loop ends.
  QObject::connect(bridge, &SurfaceBridge::kernelReady, q, [this] { onReady(); });
  QObject::connect(bridge, &SurfaceBridge::stateArrived, q, [this](const QString& json) { onState(json); });
  QObject::connect(bridge, &SurfaceBridge::contentChanged, q, [this] { bodyTimer.start(); });
  QObject::connect(bridge, &SurfaceBridge::bodyArrived, q,
                   [this](const QString& h, const QString& hd, const QString& a, int s) { onBody(h, hd, a, s); });
  QObject::connect(bridge, &SurfaceBridge::resultArrived, q, [this](int s, const QString& json) { onResult(s, json); });
  QObject::connect(page, &QWebEnginePage::renderProcessTerminated, q,
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { onTerminated(status); });
  QObject::connect(view, &QWebEngineView::printFinished, q, &HtmlSurface::printFinished);

  // Waits for the event loop, so that folders set right after construction still count for the
  // base address in load().
  QTimer::singleShot(0, q, [this] { start(); });
}

// These three are children of the surface, but its children are deleted after this object and its
// gate are gone, so they cannot be left to it.
SurfaceParts::~SurfaceParts() {
  // The page goes before its profile, and the profile before the gate it uses.
  delete view;
  delete page;
  delete profile;
}

void SurfaceParts::start() {
  // A reload() before the first timer event has already loaded the page, and a second load would
  // throw that one away.
  if (started) return;
  started = true;
  load();
}

void SurfaceParts::load() {
  // From here requests are queued until the new page's kernel reports ready.
  ready = false;
  page->expectOwnLoad();
  // The slash at the end makes names resolve inside the folder: with base /docs/a/ the name x.png
  // is /docs/a/x.png, without the slash it would be /docs/x.png.
  const QUrl base = folders.isEmpty() ? QUrl(QStringLiteral("file:///")) : QUrl::fromLocalFile(folders.first() + u'/');
  page->setHtml(resourceText(QStringLiteral(":/sorvani/surface/page.html")), base);
}

qint64 SurfaceParts::send(QJsonObject request) {
  // Nothing is numbered or queued for a dead page; callers take 0 to mean that no answer will
  // come.
  if (!alive) return 0;
  // JSON numbers are doubles, which hold whole numbers exactly far beyond what this counter
  // reaches.
  request.insert(QStringLiteral("seq"), static_cast<double>(++seq));
  const QString json = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
  if (ready)
    emit bridge->request(json);
  else
    queue << json;
  return seq;
}

void SurfaceParts::onReady() {
  ready = true;
  // The queue is taken out first and sent last. Flags and the restored body thus reach the page
  // before requests made while it loaded, which may build on them, even though their numbers are
  // higher.
  const QStringList waiting = std::exchange(queue, {});
  sendFlags();
  if (restoreBody) {
    restoreBody = false;
    loads.insert(send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setBody")}, {QStringLiteral("html"), body}}));
  }
  for (const QString& json : waiting) emit bridge->request(json);
  // With a load pending, its returning body announces the document; otherwise the first state
  // does. Each case gives one documentComplete.
  announceInitial = loads.empty();
}

void SurfaceParts::sendFlags() {
  const auto flag = [this](const char* name, bool on) {
    send(QJsonObject{{QStringLiteral("op"), QStringLiteral("flag")}, {QStringLiteral("name"), QLatin1String(name)},
                     {QStringLiteral("on"), on}});
  };
  // Flags that are off are not sent. A flag switched on and off again while the page loaded is
  // still right, as its queued requests follow in their order.
  if (borders) flag("borders", true);
  if (details) flag("details", true);
  if (atomic) flag("atomic", true);
}

void SurfaceParts::onState(const QString& json) {
  const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
  SurfaceState s;
  s.kind = kindOf(o.value(QLatin1String("kind")).toString());
  s.element = HtmlElement::fromChain(o.value(QLatin1String("chain")).toArray());
  s.inTable = o.value(QLatin1String("inTable")).toBool();
  const QJsonObject status = o.value(QLatin1String("status")).toObject();
  // JSON object keys are text, so the command numbers are turned back into integers here.
  for (auto it = status.begin(); it != status.end(); ++it) s.status.insert(it.key().toInt(), it.value().toInt());
  s.fontName = o.value(QLatin1String("fontName")).toString();
  s.fontSize = o.value(QLatin1String("fontSize")).toInt();
  s.blockFormat = o.value(QLatin1String("blockFormat")).toString();
  s.text = o.value(QLatin1String("text")).toString();
  s.link = o.value(QLatin1String("link")).toString();
  state = std::move(s);
  // The maximum keeps the mark from falling when a state answers a lower number than an earlier
  // one did.
  acked = std::max(acked, static_cast<qint64>(o.value(QLatin1String("seq")).toDouble()));

  // A body or document set is complete when its body comes back (the kernel sends it right
  // after this state, before any input of the user), so bodyHtml() then is the loaded text as
  // the page wrote it.
  if (std::exchange(announceInitial, false)) emit q->documentComplete();
  emit q->displayChanged();
}

void SurfaceParts::onBody(const QString& html, const QString& h, const QString& attributes, int s) {
  body = html;
  head = h;
  bodyAttributes = attributes;
  bodySeq = std::max(bodySeq, static_cast<qint64>(s));
  bool complete = false;
  // One body can finish several loads. With 3 and 7 waiting, a body numbered 5 finishes 3 and
  // leaves 7; one numbered 8 would finish both, with a single signal.
  while (!loads.empty() && *loads.begin() <= bodySeq) {
    loads.erase(loads.begin());
    complete = true;
  }
  if (complete) emit q->documentComplete();
}

void SurfaceParts::onResult(int s, const QString& json) {
  // A number with no callback is ignored, for example one that onTerminated() has already
  // answered.
  const auto it = results.find(s);
  if (it == results.end()) return;
  // The entry leaves the map before the call, because the callback may start another search and so
  // change the map.
  const auto done = std::move(it->second);
  results.erase(it);
  done(QJsonDocument::fromJson(json.toUtf8()).object());
}

void SurfaceParts::onTerminated(QWebEnginePage::RenderProcessTerminationStatus status) {
  if (status == QWebEnginePage::NormalTerminationStatus) return;
  alive = false;
  ready = false;
  // Requests still queued were meant for the lost page. Only the body is carried over to the next
  // one.
  queue.clear();
  loads.clear();
  acked = seq;
  bodyTimer.stop();
  state = SurfaceState{};
  // Those waiting for a search must still hear an end to it; the empty object reads as not found.
  // The map is emptied first, so that callbacks may search again, which then fails at once as
  // alive is false.
  const auto waiting = std::exchange(results, {});
  for (const auto& [s, done] : waiting) done(QJsonObject{});
  const QString why = status == QWebEnginePage::KilledTerminationStatus ? HtmlSurface::tr("it was ended")
                                                                         : HtmlSurface::tr("it failed");
  const QString message =
      HtmlSurface::tr("The editor stopped working (%1). Its text is kept as it was at the last change, and nothing "
                      "has been saved. Reload the editor to go on editing.")
          .arg(why);
  deadText->setText(message);
  stack->setCurrentWidget(deadPanel);
  // Comes last, when the panel and the flags are in place. The signal also ends a flushBody() that
  // is waiting.
  emit q->renderProcessFailed(message);
}

void SurfaceParts::onContextMenu(QContextMenuEvent* e) {
  menuStrings.clear();
  menuStates.clear();
  // A handler fills the menu during this signal by calling setContextMenu(). If none does, the
  // lists stay empty and no menu opens.
  emit q->showContextMenu(e->pos().x(), e->pos().y());
  if (menuStrings.isEmpty()) return;
  QMenu menu(q);
  for (qsizetype i = 0; i < menuStrings.size(); ++i) {
    // An empty string is a separator, but it still counts: with "Cut", "" and "Paste", choosing
    // Paste reports 2.
    if (menuStrings.at(i).isEmpty()) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(menuStrings.at(i));
    a->setData(static_cast<int>(i));
    // State 2 greys the entry. An index beyond the list of states reads as 0, so the entry is
    // enabled.
    a->setEnabled(menuStates.value(i) != 2);
  }
  if (QAction* chosen = menu.exec(e->globalPos())) emit q->contextMenuAction(chosen->data().toInt());
}

void SurfaceParts::fontDialog() {
  QFont initial(state.fontName.isEmpty() ? QStringLiteral("Times New Roman") : state.fontName);
  // The page counts HTML sizes and the dialog counts points; the answer is turned back below. Size
  // 3 stands in when the state has none.
  initial.setPointSizeF(pointsOfHtmlSize(state.fontSize > 0 ? state.fontSize : 3));
  // A mixed selection is DECMDF_NINCHED, not latched, so it opens as not bold.
  initial.setBold(state.status.value(DECMD_BOLD) == DECMDF_LATCHED);
  initial.setItalic(state.status.value(DECMD_ITALIC) == DECMDF_LATCHED);
  initial.setUnderline(state.status.value(DECMD_UNDERLINE) == DECMDF_LATCHED);
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, q, HtmlSurface::tr("Font"));
  if (!ok) return;
  send(QJsonObject{{QStringLiteral("op"), QStringLiteral("font")},
                   {QStringLiteral("name"), f.family()},
                   {QStringLiteral("size"), htmlSizeOfPoints(f.pointSizeF())},
                   {QStringLiteral("bold"), f.bold()},
                   {QStringLiteral("italic"), f.italic()},
                   {QStringLiteral("underline"), f.underline()}});
}

void SurfaceParts::linkDialog() {
  // With nothing selected there is no text to carry the link, so the dialog is told so and opens
  // with an empty one.
  const bool collapsed = state.kind == SelectionKind::None;
  SurfaceLinkDialog dialog(state.link, collapsed ? QString() : state.text, collapsed, q);
  // Accepting an empty address changes nothing; it does not remove a link.
  if (dialog.exec() != QDialog::Accepted || dialog.address().isEmpty()) return;
  send(QJsonObject{{QStringLiteral("op"), QStringLiteral("link")},
                   {QStringLiteral("href"), dialog.address()},
                   {QStringLiteral("text"), dialog.text()}});
}

}  // namespace detail

HtmlSurface::HtmlSurface(QWidget* parent) : QWidget(parent), p_(std::make_unique<detail::SurfaceParts>(this)) {
  // Focus given to the surface goes on to the web view, where the typing happens.
  setFocusProxy(p_->view);
}

HtmlSurface::~HtmlSurface() = default;

void HtmlSurface::setLocalFolders(const QStringList& folders) {
  p_->folders = folders;
  // The gate follows at once, while the base address for relative names is taken from the first
  // folder at the next load.
  p_->gate.setFolders(folders);
}

QStringList HtmlSurface::localFolders() const { return p_->folders; }

QVariant HtmlSurface::command(int id, int option, const QVariant& value) {
  // The questions below are answered from the last state, so they do not yet show an edit whose
  // state has not come back.
  const auto& s = p_->state;
  switch (id) {
    case DECMD_GETFONTNAME:
      // A selection over several fonts has no single name, so the answer is empty.
      return s.status.value(id) == DECMDF_NINCHED ? QString() : s.fontName;
    case DECMD_GETFONTSIZE:
      return s.fontSize;
    case DECMD_GETBLOCKFMT:
      return s.blockFormat;
    case DECMD_GETBLOCKFMTNAMES:
      return blockFormatNames();
    case DECMD_FINDTEXT: {
      SurfaceFindDialog dialog(this, s.text, this);
      dialog.exec();
      return {};
    }
    case DECMD_FONT:
      // The command has no form without the dialog; when prompting is forbidden it does nothing.
      if (option != OLECMDEXECOPT_DONTPROMPTUSER) p_->fontDialog();
      return {};
    case DECMD_HYPERLINK:
      if (option != OLECMDEXECOPT_DONTPROMPTUSER)
        p_->linkDialog();
      else if (!com::textOf(value).trimmed().isEmpty())
        p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("link")},
                             {QStringLiteral("href"), com::textOf(value).trimmed()}});
      return {};
    case DECMD_INSERTTABLE: {
      const InsertTableParam t = detail::tableParamOf(value);
      // Checked before sending, so a refused size leaves the document as it was: 1000 rows pass, 0
      // or 1001 throw.
      if (t.NumRows < 1 || t.NumCols < 1 || t.NumRows > kMaxTableRowsOrCols || t.NumCols > kMaxTableRowsOrCols)
        throw com::Error::runtime(com::vb::InvalidProcedureCall,
                                  tr("A table has 1 to %1 rows and columns.").arg(kMaxTableRowsOrCols));
      const QJsonObject table{{QStringLiteral("rows"), t.NumRows},
                              {QStringLiteral("cols"), t.NumCols},
                              {QStringLiteral("tableAttrs"), t.TableAttrs},
                              {QStringLiteral("cellAttrs"), t.CellAttrs},
                              {QStringLiteral("caption"), t.Caption}};
      p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("exec")}, {QStringLiteral("id"), id},
                           {QStringLiteral("value"), table}});
      return value;
    }
    default:
      break;
  }
  // Reached by commands without a case of their own. The known ones go to the kernel by number
  // with their value, and unknown ones throw instead of being sent.
  if (!isDecmd(id))
    throw com::Error::runtime(com::vb::InvalidProcedureCall, tr("The editor has no command %1.").arg(id));
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("exec")}, {QStringLiteral("id"), id},
                       {QStringLiteral("value"), QJsonValue::fromVariant(value)}});
  return {};
}

int HtmlSurface::queryStatus(int id) const {
  if (!isDecmd(id)) return DECMDF_NOTSUPPORTED;
  if (!p_->ready || !p_->alive) return DECMDF_DISABLED;
  const int status = p_->state.status.value(id, DECMDF_DISABLED);
  // The clipboard can change without a new state from the page, so it is asked at the moment of
  // the question. Paste needs both a place to put it and text or HTML to put there.
  if (id == DECMD_PASTE && status >= DECMDF_ENABLED) {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    return clip && (clip->hasText() || clip->hasHtml()) ? DECMDF_ENABLED : DECMDF_DISABLED;
  }
  return status;
}

bool HtmlSurface::documentCommand(const QString& name, const QVariant& value) {
  if (name.compare(QLatin1String("ATOMICSELECTION"), Qt::CaseInsensitive) != 0) return false;
  // Remembered even when the page is dead, so that sendFlags() can set it after a reload.
  p_->atomic = com::toBool(value);
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("flag")}, {QStringLiteral("name"), QStringLiteral("atomic")},
                       {QStringLiteral("on"), p_->atomic}});
  return true;
}

QString HtmlSurface::bodyHtml() const { return p_->body; }

void HtmlSurface::setBodyHtml(const QString& html) {
  // The cache changes at once, so bodyHtml() gives this text before the page has answered.
  // onBody() later replaces it with the text as the page writes it.
  p_->body = html;
  p_->head.clear();
  p_->bodyAttributes.clear();
  if (!p_->alive) return;  // kept for the reload
  p_->loads.insert(p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setBody")}, {QStringLiteral("html"), html}}));
}

QString HtmlSurface::documentHtml() const {
  // The attributes are joined directly to the tag name, so text in bodyAttributes has to bring its
  // own leading space.
  return QStringLiteral("<html><head>") + p_->head + QStringLiteral("</head><body") + p_->bodyAttributes +
         u'>' + p_->body + QStringLiteral("</body></html>");
}

void HtmlSurface::setDocumentHtml(const QString& html) {
  if (!p_->alive) return;
  // Unlike setBodyHtml(), this leaves the cache alone: documentHtml() gives the old text until the
  // page sends back what it made of the new one, and then documentComplete follows.
  p_->loads.insert(
      p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setDocument")}, {QStringLiteral("html"), html}}));
}

// Asks for a fresh body and waits for it, as the cached one may lag behind the typing by the
// timer's delay. False means that the page is dead or did not answer in time, and the cache may be
// older than the document.
bool HtmlSurface::flushBody(int timeoutMs) {
  const qint64 wanted = p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("body")}});
  if (!wanted) return false;
  QEventLoop loop;
  const auto arrived = QObject::connect(p_->bridge, &detail::SurfaceBridge::bodyArrived, &loop,
                                        [&](const QString&, const QString&, const QString&, int s) {
                                          // A body asked for earlier can still arrive first: when
                                          // 12 is wanted, one numbered 9 does not end the wait.
                                          if (s >= wanted) loop.quit();
                                        });
  QObject::connect(this, &HtmlSurface::renderProcessFailed, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  // User input is held back, so the text cannot be edited from here during the wait.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QObject::disconnect(arrived);
  // The loop also ends on a timeout or a lost page, so the outcome is read from the numbers.
  return p_->alive && p_->bodySeq >= wanted;
}

void HtmlSurface::pasteHtml(const QString& html) {
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("paste")}, {QStringLiteral("html"), html}});
}

// This and the getters below read the last state; before the first one, and after the page is
// lost, they give none, null, 0 or empty text.
SelectionKind HtmlSurface::selectionKind() const { return p_->state.kind; }
HtmlElement HtmlSurface::selectedElement() const { return p_->state.element; }
QString HtmlSurface::selectedText() const { return p_->state.text; }
QString HtmlSurface::selectedLink() const { return p_->state.link; }
QString HtmlSurface::fontName() const { return p_->state.fontName; }
int HtmlSurface::fontSize() const { return p_->state.fontSize; }
QString HtmlSurface::blockFormat() const { return p_->state.blockFormat; }

QStringList HtmlSurface::blockFormatNames() {
  return {QStringLiteral("Normal"),          QStringLiteral("Formatted"),     QStringLiteral("Address"),
          QStringLiteral("Heading 1"),       QStringLiteral("Heading 2"),     QStringLiteral("Heading 3"),
          QStringLiteral("Heading 4"),       QStringLiteral("Heading 5"),     QStringLiteral("Heading 6"),
          QStringLiteral("Numbered list"),   QStringLiteral("Bulleted list"), QStringLiteral("Directory list"),
          QStringLiteral("Menu list"),       QStringLiteral("Definition term"), QStringLiteral("Definition"),
          QStringLiteral("Paragraph")};
}

// The element passed in is a picture and does not change; the new value shows in an element taken
// from a later state. The same holds for the other writes by handle below.
void HtmlSurface::setElementAttribute(const HtmlElement& element, const QString& name, const QString& value) {
  if (element.isNull()) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setAttribute")},
                       {QStringLiteral("h"), static_cast<double>(element.handle())},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("value"), value}});
}

void HtmlSurface::removeElementAttribute(const HtmlElement& element, const QString& name) {
  if (element.isNull()) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setAttribute")},
                       {QStringLiteral("h"), static_cast<double>(element.handle())},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("remove"), true}});
}

void HtmlSurface::setElementText(const HtmlElement& element, const QString& text) {
  if (element.isNull()) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setText")},
                       {QStringLiteral("h"), static_cast<double>(element.handle())},
                       {QStringLiteral("text"), text}});
}

void HtmlSurface::selectElementOption(const HtmlElement& element, int index) {
  if (element.isNull()) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("selectOption")},
                       {QStringLiteral("h"), static_cast<double>(element.handle())},
                       {QStringLiteral("n"), index}});
}

void HtmlSurface::setElementStyle(const HtmlElement& element, const QString& name, const QString& value) {
  if (element.isNull()) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("setStyle")},
                       {QStringLiteral("h"), static_cast<double>(element.handle())},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("value"), value}});
}

void HtmlSurface::selectElement(const HtmlElement& element) {
  if (element.isNull()) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("select")},
                       {QStringLiteral("h"), static_cast<double>(element.handle())}});
}

// Names the element by tag, id and position instead of by handle, so it works for one that no
// state has shown yet.
void HtmlSurface::selectElement(const QString& tag, const QString& id, int n) {
  if (tag.isEmpty() || n < 0) return;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("selectNth")},
                       {QStringLiteral("tag"), tag},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("n"), n}});
}

// The callback runs before this returns when the text is empty or the page is dead, and otherwise
// later, when the kernel answers. What it captures must live that long.
void HtmlSurface::findText(const QString& text, bool matchCase, bool backwards, std::function<void(bool)> done) {
  const qint64 s = text.isEmpty() ? 0
                                  : p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("find")},
                                                         {QStringLiteral("text"), text},
                                                         {QStringLiteral("matchCase"), matchCase},
                                                         {QStringLiteral("backwards"), backwards}});
  if (!s) {
    done(false);
    return;
  }
  // Storing the callback after sending is in time, as the page's answer comes back through the
  // event loop.
  p_->results[s] = [done = std::move(done)](const QJsonObject& o) { done(o.value(QLatin1String("found")).toBool()); };
}

bool HtmlSurface::showBorders() const { return p_->borders; }

void HtmlSurface::setShowBorders(bool on) {
  p_->borders = on;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("flag")}, {QStringLiteral("name"), QStringLiteral("borders")},
                       {QStringLiteral("on"), on}});
}

bool HtmlSurface::showDetails() const { return p_->details; }

void HtmlSurface::setShowDetails(bool on) {
  p_->details = on;
  p_->send(QJsonObject{{QStringLiteral("op"), QStringLiteral("flag")}, {QStringLiteral("name"), QStringLiteral("details")},
                       {QStringLiteral("on"), on}});
}

// Has to be called from a showContextMenu handler: onContextMenu() clears both lists just before
// that signal, so a menu set earlier is lost.
void HtmlSurface::setContextMenu(const QStringList& strings, const QList<int>& states) {
  p_->menuStrings = strings;
  p_->menuStates = states;
}

void HtmlSurface::printDocument(bool prompt) {
  p_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (prompt) {
    QPrintDialog dialog(p_->printer.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  print(p_->printer.get());
}

// The view prints asynchronously, so a caller's own printer must live until printFinished.
void HtmlSurface::print(QPrinter* printer) { p_->view->print(printer); }

bool HtmlSurface::isReady() const { return p_->ready; }
// True when nothing is queued and a state has answered the newest request. With seq at 8 and acked
// at 7, an edit is still on its way and the state may be out of date.
bool HtmlSurface::isSettled() const { return p_->ready && p_->queue.isEmpty() && p_->acked >= p_->seq; }
bool HtmlSurface::isAlive() const { return p_->alive; }

void HtmlSurface::reload() {
  // Set before the load, so that requests made from now on are queued instead of dropped;
  // onReady() sends them after the restored body.
  p_->alive = true;
  p_->restoreBody = true;
  p_->stack->setCurrentWidget(p_->view);
  p_->started = true;
  p_->load();
}

QWebEngineView* HtmlSurface::view() const { return p_->view; }

}  // namespace editors
