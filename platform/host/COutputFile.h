#pragma once
// An output written beside its final path and renamed there only on success,
// so a failed run leaves no file behind and never half of one; neither does a
// run ended by SIGINT, SIGTERM or SIGHUP (the temporary files are removed, then
// the signal does what it did before).
#include <string>
#include <vector>

namespace PlugHost {

class COutputFile
{
public:
    // Watches SIGINT, SIGTERM and SIGHUP for temporary files to remove (done by the first output file too). A
    // caller that notes those signals itself for a while (CStopSignals) calls this before, so that its handling
    // comes first and the files' comes back after it.
    static void WatchEndingSignals();
    // Creates an empty temporary file in the folder of path (of its target when path is a link);
    // throws CPlugHostError "cannot write <what> <path>: <reason>", also when path exists and is
    // not a regular file.
    COutputFile(const std::string& path, const std::string& what);
    // Removes the temporary file unless it was committed.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // The temporary file to write.
    const std::string& GetTemporaryPath() const { return m_temporary; }
    // The final path.
    const std::string& GetPath() const { return m_path; }
    // Writes bytes as the whole temporary file; throws CPlugHostError "cannot write <what> <path>: <reason>".
    void Write(const std::vector<unsigned char>& bytes);
    // Renames the temporary file to the final path; throws CPlugHostError on failure.
    void Commit();

private:
    std::string m_path;
    std::string m_what;
    std::string m_temporary;
    bool m_committed = false;
    int m_pendingSlot = -1; // where the signal handler finds the temporary file
};

} // namespace PlugHost
