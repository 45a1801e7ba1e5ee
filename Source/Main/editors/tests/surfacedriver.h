// What the editor window tests do on a design surface as a person would: run a script in the
// page, find where a text is, click into it.
#pragma once

#include <QPoint>
#include <QTest>
#include <QVariant>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "Source/Main/editors/surface/htmlsurface.h"

namespace surfacedriver {

inline QVariant js(editors::HtmlSurface& s, const QString& script) {
  QVariant result;
  bool done = false;
  s.view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
  return result;
}

// The middle left of the element's second character, in the view's pixels.
inline QPoint textPoint(editors::HtmlSurface& s, const QString& selector) {
  const QVariantList box = js(s, QStringLiteral("(() => { const el = document.querySelector('%1');"
                                                " const r = document.createRange(); r.setStart(el.firstChild, 1);"
                                                " r.setEnd(el.firstChild, 2); const b = r.getBoundingClientRect();"
                                                " return [b.left, b.top, b.width, b.height]; })()")
                                  .arg(selector))
                               .toList();
  EXPECT_EQ(box.size(), 4) << selector.toStdString();
  if (box.size() != 4) return {};
  return {static_cast<int>(box[0].toDouble() + 1), static_cast<int>(box[1].toDouble() + box[3].toDouble() / 2)};
}

// A click there, and the caret is in the element once the page says so.
inline void clickInto(editors::HtmlSurface& s, const QString& selector) {
  const QPoint p = textPoint(s, selector);
  QWidget* input = s.view()->focusProxy();
  input->setFocus();
  QTest::mouseMove(input, p);
  QTest::mouseClick(input, Qt::LeftButton, {}, p);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return js(s, QStringLiteral("(() => { const a = getSelection().anchorNode;"
                                    " return !!a && document.querySelector('%1').contains(a); })()")
                         .arg(selector))
            .toBool();
      },
      10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.isSettled(); }, 30000));
  QTest::qWait(200);
}

}  // namespace surfacedriver
