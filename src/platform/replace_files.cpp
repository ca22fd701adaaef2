#include "platform/replace_files.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/console.h"
#include "platform/replacement_primitives.h"
#include "platform/system_error.h"

namespace {

// One file behind two of the names would end up holding only the last text written to it;
// one behind a name and a file the texts were read from would lose what was read.
void RefuseOneFileForTwo(const std::vector<FileText>& files,
                         const std::vector<FileIdentity>& identities,
                         const std::vector<std::string>& sources,
                         const std::vector<FileIdentity>& source_identities) {
  const auto refuse = [](const std::string& name, const std::string& other) {
    RaiseRefusal(kOneFileForTwoError, name,
                 Worded<Message::kOneFileForTwo>(other, FormOf(kOneFileForTwoWays).form));
  };
  for (std::size_t later = 0; later < files.size(); ++later) {
    for (std::size_t source = 0; source < sources.size(); ++source) {
      if (source_identities[source] == identities[later]) refuse(files[later].name, sources[source]);
    }
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      if (identities[earlier] == identities[later]) refuse(files[later].name, files[earlier].name);
    }
  }
}

}  // namespace

void WriteAll(const std::string& text, const std::string& name,
              const std::function<std::size_t(const char* data, std::size_t size)>& write_some) {
  for (std::size_t done = 0; done < text.size();) {
    const std::size_t wrote = write_some(text.data() + done, text.size() - done);
    // Nothing written and no error: the file takes no more, and trying again would never end.
    if (wrote == 0) RaiseInOutError(kWriteTookNothingError, name);
    done += wrote;
  }
}

void ReplaceFiles(const std::vector<FileText>& files, std::vector<std::string>& replaced,
                  const std::vector<std::string>& sources) {
  ReportWriteFailuresAsErrors();
  std::vector<FileIdentity> read;
  for (const std::string& source : sources) read.push_back(IdentityOf(source));
  std::vector<FileIdentity> named;
  for (const FileText& file : files) named.push_back(IdentityOf(file.name));
  RefuseOneFileForTwo(files, named, sources, read);
  // Each run prepares the files in the same order, so that runs at once that wait for each
  // other's locks never wait in a circle.
  std::vector<std::unique_ptr<PreparedFile>> prepared;
  std::vector<std::unique_ptr<FolderFlush>> flushes;
  for (const FileText& file : files) {
    const auto holds = [&](const std::unique_ptr<FolderFlush>& flush) {
      return flush->Holds(file.name);
    };
    if (std::none_of(flushes.begin(), flushes.end(), holds)) {
      if (std::unique_ptr<FolderFlush> flush = PrepareFolderFlush(file.name)) {
        flushes.push_back(std::move(flush));
      }
    }
    prepared.push_back(PrepareFile(file.name, file.text));
  }
  // Again by what was opened, which a path the system makes up (/proc/self/fd) may lead to
  // although no name does.
  std::vector<FileIdentity> opened;
  for (const std::unique_ptr<PreparedFile>& file : prepared) opened.push_back(file->Written());
  RefuseOneFileForTwo(files, opened, sources, read);
  std::string warnings;
  {
    // From the first replacement to the folders' flush: none of it can block, and a signal
    // waits for its end, so that it never comes between a rename and what must follow it.
    const std::unique_ptr<SignalsHeldWhileAlive> held = HoldOutsideSignals();
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (prepared[i]->MayBlock()) continue;
      prepared[i]->Commit();
      replaced.push_back(files[i].name);
    }
    for (const std::unique_ptr<FolderFlush>& flush : flushes) {
      for (std::size_t i = 0; i < files.size(); ++i) {
        if (!prepared[i]->Renamed() || !flush->Holds(files[i].name)) continue;
        warnings += flush->Flush();
        break;
      }
    }
  }
  WriteStandardError(warnings);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!prepared[i]->MayBlock()) continue;
    prepared[i]->Commit();
    replaced.push_back(files[i].name);
  }
}
