// The English catalogue is whole and current: every message translated, with
// the placeholders of its source, and the same messages that lupdate finds in
// the sources now.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Checks the translation catalogue in two ways. ReadCatalogue turns a .ts file into a flat list of
// messages; one test looks through that list for unfinished, empty or mismatched translations, and
// another compares its keys with those of a catalogue lupdate writes afresh into a temporary
// directory. Both gather all their complaints before failing, so one run shows everything.
struct Message {
  QString context, source, translation, type;
};

// The messages of a .ts file; an unreadable file fails the test.
QList<Message> ReadCatalogue(const QString& path) {
  QList<Message> out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // qFail records the failure but does not leave the function, hence the return.
    QTest::qFail(qPrintable("cannot read " + path), __FILE__, __LINE__);
    return out;
  }
  QXmlStreamReader xml(&file);
  QString context;
  Message m;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      // Kept for the messages that follow, until the next context names itself.
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      m = {context, {}, {}, {}};
    } else if (name == QLatin1String("source")) {
      m.source = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      m.type = xml.attributes().value("type").toString();
      // A plural message keeps its forms in child elements. Their text is joined here; the default
      // behaviour would raise an error on them and end the reading.
      m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      out << m;
    }
  }
  if (xml.hasError()) QTest::qFail(qPrintable(path + ": " + xml.errorString()), __FILE__, __LINE__);
  return out;
}

// The placeholders that QString::arg and tr's number fill, sorted: "%1", "%n".
QStringList Placeholders(const QString& text) {
  // One or two digits are taken, so %10 is not read as %1, and a percent sign before a space or
  // other letters is passed over.
  static const QRegularExpression kPlaceholder("%(?:L?\\d{1,2}|n)");
  QStringList found;
  for (auto it = kPlaceholder.globalMatch(text); it.hasNext();) found << it.next().captured();
  // Sorting lets a translation reorder its placeholders. The order is by text, so %10 comes before
  // %2. Repeats are kept, so the counts must agree as well.
  found.sort();
  return found;
}

QString Key(const Message& m) { return m.context + " | " + m.source; }

}  // namespace

class CatalogueTest : public QObject {
  Q_OBJECT

 private slots:
  void placeholdersAreFound_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("placeholders");
    QTest::newRow("none") << "%TR %{T:hex} 42.9% 0.29" << QStringList();
    QTest::newRow("numbered") << "%2 then %1 and %10" << QStringList({"%1", "%10", "%2"});
    QTest::newRow("plural and localised") << "%n rows, %L1" << QStringList({"%L1", "%n"});
  }
  void placeholdersAreFound() {
    QFETCH(QString, text);
    QFETCH(QStringList, placeholders);
    QCOMPARE(Placeholders(text), placeholders);
  }

  void everyMessageIsTranslated() {
    const QList<Message> messages = ReadCatalogue(PIGMORA_CATALOGUE);
    QVERIFY(!messages.isEmpty());
    QStringList wrong;
    for (const Message& m : messages) {
      // A finished, current message carries no type; one marked unfinished, for example, does.
      // Only the first fault of a message is listed.
      if (!m.type.isEmpty()) wrong << m.type + ": " + Key(m);
      else if (m.translation.trimmed().isEmpty()) wrong << "empty: " + Key(m);
      else if (Placeholders(m.source) != Placeholders(m.translation))
        wrong << "placeholders differ: " + Key(m) + " -> " + m.translation;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }

  // lupdate run afresh over the sources finds exactly the catalogue's messages.
  void catalogueIsCurrent() {
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.ts");
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(PIGMORA_LUPDATE, {"-locations", "none", "@" PIGMORA_SOURCE_LIST, "-ts", fresh});
    // The limit is in milliseconds, two minutes in all.
    QVERIFY(lupdate.waitForFinished(120000));
    const QString report = QString::fromLocal8Bit(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(report));
    QSet<QString> found, kept;
    for (const Message& m : ReadCatalogue(fresh)) found << Key(m);
    for (const Message& m : ReadCatalogue(PIGMORA_CATALOGUE)) kept << Key(m);
    // Two empty sets would otherwise agree and pass.
    QVERIFY(!found.isEmpty());
    QStringList differ;
    // Differences are taken both ways: with A and B found and B and C kept, A is missing and C is
    // outdated.
    for (const QString& k : found - kept) differ << "missing from the catalogue: " + k;
    for (const QString& k : kept - found) differ << "no longer in the sources: " + k;
    // A QSet has no fixed order; sorting keeps the report stable.
    differ.sort();
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n') + "\n(run: cmake --build build --target update_translations)"));
  }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
