/*
 * Runs print jobs through Qt and keeps the choices made for them: printer, output file,
 * orientation and copies. A job goes from begindoc through any newpage calls to enddoc or abort,
 * and the caller draws on the canvas in between. The canvas has a painter only during a job. In
 * scripted mode a job goes to a QPdfWriter and the set-up is answered from the responder queue;
 * otherwise one QPrinter serves both the dialog and the prints. Finished and aborted jobs and
 * set-ups leave a line in the transcript.
 */
#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <unistd.h>

#include "platform/forms/application.h"
#include "platform/forms/qtext.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formstext.h"
#include "platform/forms/graphics.h"
#include "platform/forms/script.h"
#include "platform/system/folders.h"
#include "platform/system/scripted.h"

namespace vt::forms {

namespace fs = std::filesystem;

namespace {

// Scripted prints are A4 at 300 dpi with 15 mm margins, whatever the machine.
constexpr int scriptdpi = 300;
// Used both for the writer in begindoc and for the page size reported before a job, so a layout
// computed ahead of begindoc fits the page that follows.
QPageLayout scriptlayout(tprinterorientation o) {
  return QPageLayout(QPageSize(QPageSize::A4), o == polandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// Empty in scripted mode, so the PDF entry added by printers() is then the only one and topdf()
// holds on any machine.
std::vector<std::string> systemprinters() {
  std::vector<std::string> out;
  if (vt::sys::scriptedmode()) return out;
  application::ensure();
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  return out;
}

}  // namespace

struct tprinter::impl {
  std::unique_ptr<QPrinter> qprinter;  // interactive only, kept between set-up and prints
  std::unique_ptr<QPdfWriter> pdf;     // scripted documents
  // Declared after both devices and so destroyed before them, since members go in reverse order; a
  // painter must not outlive what it paints on.
  std::unique_ptr<QPainter> painter;
  // Not owned: points at pdf or qprinter while a job runs. Null means no job, and printing() tests
  // nothing else.
  QPagedPaintDevice* device = nullptr;
  std::string chosen;      // printer name; empty: the default
  std::string outputfile;  // the PDF file chosen
  // The file of the latest job, empty when it went to a real printer. It stays readable after
  // enddoc, and abort uses it to find the file to delete.
  std::string lastfile;
  int page = 0;
  bool aborted = false;
  int sequence = 0;

  // Creates the QPrinter on first use, after the application exists. Scripted paths don't come
  // here, so they need no printer.
  QPrinter& interactive() {
    if (!qprinter) {
      application::ensure();
      qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *qprinter;
  }
};

tprinter::tprinter() : d_(std::make_unique<impl>()) {}

tprinter::~tprinter() {
  if (d_->painter && d_->painter->isActive()) d_->painter->end();
}

bool tprinter::available() const {
  // A PDF file can always take a print, and the print dialog offers one
  // where there is no system printer.
  return true;
}

std::vector<std::string> tprinter::printers() const {
  auto out = systemprinters();
  out.push_back(pdfprinter);
  return out;
}

// A chosen name that is no longer listed falls back to the last entry: with two system printers
// and an unknown name the list has three entries and the result is 2, the PDF file.
int tprinter::printerindex() const {
  auto list = printers();
  std::string want = d_->chosen;
  if (want.empty() && !vt::sys::scriptedmode()) want = QPrinterInfo::defaultPrinterName().toStdString();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == want) return static_cast<int>(i);
  return static_cast<int>(list.size()) - 1;  // the PDF file
}

// An index of -1 clears the choice, which means the default printer again. The name is stored
// rather than the index, so a changed list of printers does not shift the choice.
void tprinter::setprinterindex(int i) {
  auto list = printers();
  if (i < -1 || i >= static_cast<int>(list.size()))
    throw eprinter("Printer index " + std::to_string(i) + " is out of range.");
  if (printing()) throw eprinter("The printer cannot change while printing.");
  d_->chosen = i < 0 ? std::string() : list[static_cast<std::size_t>(i)];
}

std::string tprinter::printername() const { return printers()[static_cast<std::size_t>(printerindex())]; }

bool tprinter::topdf() const { return printername() == pdfprinter; }

std::string tprinter::outputfile() const { return d_->outputfile; }
void tprinter::setoutputfile(const std::string& path) { d_->outputfile = path; }
std::string tprinter::lastfile() const { return d_->lastfile; }

bool tprinter::printing() const { return d_->device != nullptr; }
bool tprinter::aborted() const { return d_->aborted; }
int tprinter::pagenumber() const { return d_->page; }
tcanvas& tprinter::canvas() { return canvas_; }

// During a job the open device gives the width; before one, the layout's paintable area does, so
// the margins are already taken off.
int tprinter::pagewidth() const {
  if (d_->device) return d_->device->width();
  if (vt::sys::scriptedmode()) return scriptlayout(orientation).paintRectPixels(scriptdpi).width();
  QPrinter& p = d_->interactive();
  return p.pageLayout().paintRectPixels(p.resolution()).width();
}

int tprinter::pageheight() const {
  if (d_->device) return d_->device->height();
  if (vt::sys::scriptedmode()) return scriptlayout(orientation).paintRectPixels(scriptdpi).height();
  QPrinter& p = d_->interactive();
  return p.pageLayout().paintRectPixels(p.resolution()).height();
}

// Nothing marks the job as running until device is set, so an exception from the file dialog
// leaves the printer idle and begindoc can be called again.
void tprinter::begindoc() {
  if (printing()) throw eprinter("Printing is already in progress.");
  application::ensure();
  const QString doctitle = qs(title);
  std::string file;
  if (vt::sys::scriptedmode()) {
    file = d_->outputfile;
    // Unnamed scripted prints get a temporary file each: process 4711 writes
    // vantor-print-4711-1.pdf, then vantor-print-4711-2.pdf. The process number keeps concurrent
    // runs apart.
    if (file.empty())
      file = (fs::path(vt::sys::tempfolder()) /
              ("vantor-print-" + std::to_string(getpid()) + "-" + std::to_string(++d_->sequence) + ".pdf"))
                 .string();
    d_->pdf = std::make_unique<QPdfWriter>(qs(file));
    d_->pdf->setResolution(scriptdpi);
    d_->pdf->setPageLayout(scriptlayout(orientation));
    d_->pdf->setTitle(doctitle);
    d_->pdf->setCreator(qs(application::title()));
    d_->device = d_->pdf.get();
  } else {
    QPrinter& p = d_->interactive();
    if (topdf()) {
      file = d_->outputfile;
      if (file.empty()) {
        tsavedialog dlg;
        dlg.title = "Print to PDF file";
        dlg.filter = "PDF file (*.pdf)|*.pdf";
        dlg.defaultext = "pdf";
        dlg.options = ofoverwriteprompt;
        if (!dlg.execute()) throw eprintcancelled();
        // Only this job uses the name. It is not put in outputfile, so the next print to PDF asks
        // again.
        file = dlg.filename;
      }
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(qs(file));
    } else {
      QString name = qs(printername());
      // The QPrinter is kept between jobs, so the format and file name left by an earlier PDF
      // print must be reset here.
      p.setOutputFormat(QPrinter::NativeFormat);
      p.setOutputFileName(QString());
      if (p.printerName() != name) p.setPrinterName(name);
    }
    p.setPageOrientation(orientation == polandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    p.setCopyCount(copies > 0 ? copies : 1);
    p.setDocName(doctitle);
    p.setCreator(qs(application::title()));
    d_->device = &p;
  }
  d_->painter = std::make_unique<QPainter>();
  // On failure the painter goes first, then its device, and device returns to null so that
  // printing() is false again. The canvas has not been given the painter yet.
  if (!d_->painter->begin(d_->device)) {
    d_->painter.reset();
    d_->pdf.reset();
    d_->device = nullptr;
    throw eprinter(file.empty() ? "The printer " + printername() + " cannot print." : "Cannot print to " + file + ".");
  }
  d_->lastfile = file;
  d_->page = 1;
  d_->aborted = false;
  canvas_.setpainter(d_->painter.get());
}

void tprinter::newpage() {
  if (!printing()) throw eprinter("The printer is not printing: begindoc must come before newpage.");
  // The page count rises only after Qt has started the page, so a failure leaves pagenumber() at
  // the last good page.
  if (!d_->device->newPage()) throw eprinter("The printer could not start page " + std::to_string(d_->page + 1) + ".");
  ++d_->page;
}

void tprinter::enddoc() {
  if (!printing()) throw eprinter("The printer is not printing: begindoc must come before enddoc.");
  // The canvas lets go of the painter before it is destroyed. The painter then ends while its
  // device still exists, and only after that is the device released.
  canvas_.setpainter(nullptr);
  bool ok = d_->painter->end();
  d_->painter.reset();
  d_->pdf.reset();  // writes the file's end
  d_->device = nullptr;
  int pages = d_->page;
  // The job is already fully closed here, so after this exception a new begindoc is possible.
  if (!ok) {
    record("print " + quotetext(title) + ": failed");
    throw eprinter(d_->lastfile.empty() ? "Printing failed." : "Printing to " + d_->lastfile + " failed.");
  }
  record("print " + quotetext(title) + ": " + std::to_string(pages) + (pages == 1 ? " page" : " pages"));
}

// Does nothing without a job, so error handling may call it at any time.
void tprinter::abort() {
  if (!printing()) return;
  canvas_.setpainter(nullptr);
  // The pointer comparison tells an interactive job from a scripted one, where the device is the
  // PDF writer and there is nothing to abort at a printer.
  if (d_->qprinter && d_->device == d_->qprinter.get()) d_->qprinter->abort();
  if (d_->painter->isActive()) d_->painter->end();
  d_->painter.reset();
  d_->pdf.reset();
  d_->device = nullptr;
  // A half-written PDF is no print.
  if (!d_->lastfile.empty()) {
    // With an error code the removal does not throw on a file system error, and the abort is still
    // recorded.
    std::error_code ec;
    fs::remove(d_->lastfile, ec);
  }
  d_->aborted = true;
  record("print " + quotetext(title) + ": aborted");
}

tprinter& printer() {
  static tprinter p;
  return p;
}

// ---- set-up ----------------------------------------------------------------

tprintersetupdialog::tprintersetupdialog(tform* owner, std::string n) : tcomponent(owner, std::move(n)) {}

namespace {

using detail::lowerascii;

std::string setuptext(const tprinter& p) {
  std::string s = quotetext(p.printername());
  if (p.topdf() && !p.outputfile().empty()) s += " " + quotetext(p.outputfile());
  s += p.orientation == polandscape ? " landscape" : " portrait";
  return s + " " + std::to_string(p.copies) + (p.copies == 1 ? " copy" : " copies");
}

// Applies a scripted answer: a printer's name, or a PDF file, then options.
void applyanswer(tprinter& p, const std::vector<std::string>& values) {
  // Everything is checked before anything is stored: a wrong option throws while the printer still
  // has its old settings.
  if (values.empty() || values[0].empty()) throw escript("the printer set-up needs a printer's name or a PDF file");
  auto list = p.printers();
  int index = -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (lowerascii(list[i]) == lowerascii(values[0])) index = static_cast<int>(i);
  std::string file;
  if (index < 0) {
    const std::string& v = values[0];
    // A name that matches no printer must look like a file. "out.pdf" does by its ending and
    // "reports/june" by its slash; the latter becomes reports/june.pdf under the current folder. A
    // bare "june" is refused as an unknown printer.
    bool pdf = v.size() > 4 && lowerascii(v.substr(v.size() - 4)) == ".pdf";
    if (!pdf && v.find('/') == std::string::npos)
      throw escript("the printer set-up has no printer " + quotetext(v) + " (a PDF file ends in .pdf)");
    fs::path f(v);
    if (f.is_relative()) f = fs::current_path() / f;
    if (f.extension().empty()) f += ".pdf";
    file = f.lexically_normal().string();
    // printers() puts the PDF entry last.
    index = static_cast<int>(list.size()) - 1;
  }
  tprinterorientation o = p.orientation;
  int copies = p.copies;
  // Options may come in any order, and a later one overrides an earlier one. Fewer than four
  // digits keeps std::stoi in range, so copies run from 1 to 999.
  for (std::size_t i = 1; i < values.size(); ++i) {
    std::string w = lowerascii(values[i]);
    if (w == "portrait") o = poportrait;
    else if (w == "landscape") o = polandscape;
    else if (!w.empty() && w.size() < 4 && w.find_first_not_of("0123456789") == std::string::npos && std::stoi(w) > 0)
      copies = std::stoi(w);
    else
      throw escript("the printer set-up takes portrait, landscape or a number of copies, not " + quotetext(values[i]));
  }
  p.setprinterindex(index);
  if (!file.empty()) p.setoutputfile(file);
  p.orientation = o;
  p.copies = copies;
}

}  // namespace

// Returns true only when the settings were accepted. Internally 1 is accepted, 0 cancelled and -1
// a scripted run with no fitting answer, which counts as a cancel but is recorded differently.
bool printersetup() {
  tprinter& p = printer();
  if (p.printing()) throw eprinter("The printer cannot be set up while printing.");
  int got;
  if (vt::sys::scriptedmode()) {
    responder r;
    // An answer meant for another dialog, such as a file name, is not accepted and stays at the
    // front of the queue.
    got = detail::takeanswer(responder::kind::dialog, r,
                             [](const responder& x) { return x.keyword == "printer" || x.keyword == "cancel"; })
              ? (r.keyword == "cancel" ? 0 : 1)
              : -1;
    if (got > 0) applyanswer(p, r.values);
  } else {
    // The settings are copied into the QPrinter, edited there by the dialog, and copied back only
    // on acceptance.
    QPrinter& q = p.d_->interactive();
    if (p.topdf()) {
      q.setOutputFormat(QPrinter::PdfFormat);
      q.setOutputFileName(qs(p.outputfile()));
    } else {
      q.setOutputFormat(QPrinter::NativeFormat);
      if (q.printerName() != qs(p.printername())) q.setPrinterName(qs(p.printername()));
    }
    q.setPageOrientation(p.orientation == polandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    q.setCopyCount(p.copies > 0 ? p.copies : 1);
    QPrintDialog dlg(&q, QApplication::activeWindow());
    dlg.setWindowTitle("Print Setup");
    got = dlg.exec() == QDialog::Accepted ? 1 : 0;
    if (got) {
      // An empty printer name also counts as the PDF file, as there is no system printer to
      // remember.
      if (q.outputFormat() == QPrinter::PdfFormat || q.printerName().isEmpty()) {
        p.d_->chosen = tprinter::pdfprinter;
        p.d_->outputfile = q.outputFileName().toStdString();
      } else {
        p.d_->chosen = q.printerName().toStdString();
      }
      p.orientation = q.pageLayout().orientation() == QPageLayout::Landscape ? polandscape : poportrait;
      p.copies = q.copyCount() > 0 ? q.copyCount() : 1;
    }
  }
  record("printersetup -> " + (got > 0 ? setuptext(p) : got == 0 ? std::string("cancel") : "cancel (no answer)"));
  return got > 0;
}

}  // namespace vt::forms
