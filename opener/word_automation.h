#pragma once
// The word processor as the report opener drives it: the five calls of its
// object model that put a picture into a new document, behind one interface,
// so that the export's steps and every failure can be run against a recording
// double, and the real word processor (LibreOffice, or the desktop's program
// for documents) can sit behind the same calls.

#include <stdexcept>
#include <string>

namespace pallex {

// A call the word processor could not carry out (a missing or unreadable
// picture, an object that went away).
class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object of the word processor handed back by a call: the document
// collection, a document, a document's picture collection. 0 is none.
using Dispatch = int;

// The handles every word processor behind these calls gives out: the
// document collection is 1, document i (from 0) is 100 + i, and that
// document's picture collection 1100 + i.
inline constexpr Dispatch documentsHandle = 1;
inline constexpr Dispatch firstDocumentHandle = 100;
inline constexpr Dispatch firstShapesHandle = 1100;

// The program identifier the word processor answers to.
inline constexpr const char* wordProgramId = "Word.Application";

class WordAutomation {
public:
    virtual ~WordAutomation() = default;

    // Creates the application object of the program identifier; false when
    // no such program can be had.
    virtual bool CreateDispatch(const std::string& programId) = 0;

    // The five calls, in the order the export makes them. Each raises
    // AutomationError when the word processor cannot carry it out.
    virtual void PutVisible(bool visible) = 0;                              // application, Visible
    virtual Dispatch GetDocuments() = 0;                                    // application, Documents
    virtual Dispatch AddDocument(Dispatch documents) = 0;                   // documents, Add (no arguments)
    virtual Dispatch GetInlineShapes(Dispatch document) = 0;                // document, InlineShapes
    virtual void AddPicture(Dispatch inlineShapes, const std::string& path) = 0; // shapes, AddPicture(path)

    // Lets go of every object; what the word processor did until then stays
    // done (it keeps running, showing its documents).
    virtual void ReleaseAll() = 0;
};

// The message when no word processor can be had.
inline constexpr const char* kNoWordMessage = "Couldn't Get Word Object.";

// Puts the picture at picturePath into a new document of the word processor:
// 1 when the picture was inserted, 0 on any failure. Only a word processor
// that cannot be had is reported (with a message box); a failing call after
// that returns 0 silently, leaving the word processor as far as it got.
int openWordFile(WordAutomation& word, const std::string& picturePath);

} // namespace pallex
