#pragma once
// An output written beside its final path and renamed there only on success,
// so a failed run leaves no file behind and never half of one; neither does a
// run ended by SIGINT, SIGTERM or SIGHUP (the temporary files are removed, then
// the signal does what it did before). Bytes written whole (Write) lie in a file
// without a name until the commit, so that even a run killed outright (SIGKILL)
// leaves no partial file beside the old one, which stays whole.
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
    // An output to path (to its target when path is a link); throws CPlugHostError "cannot write <what> <path>:
    // <reason>" when path exists and is not a regular file.
    COutputFile(const std::string& path, const std::string& what);
    // Removes the temporary file unless it was committed.
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // A temporary file for a writer that needs a path, made empty in the folder of the final path at the first
    // call; throws CPlugHostError "cannot write <what> <path>: <reason>".
    const std::string& GetTemporaryPath();
    // The final path.
    const std::string& GetPath() const { return m_path; }
    // Writes bytes as the whole output, into a file without a name where the folder's file system has them;
    // throws CPlugHostError "cannot write <what> <path>: <reason>".
    void Write(const std::vector<unsigned char>& bytes);
    // Puts what was written at the final path (an empty file when nothing was); throws CPlugHostError on failure.
    void Commit();

private:
    // The failure to write for the error number.
    std::string Failure(int error) const;
    // Gives the file without a name the final path: linked there when nothing is, else beside it and renamed over
    // it. Whether it was done; errno tells why not.
    bool LinkUnnamed();

    std::string m_path;
    std::string m_what;
    std::string m_temporary;
    int m_unnamed = -1; // the written file without a name, -1 when none
    bool m_committed = false;
    int m_pendingSlot = -1; // where the signal handler finds the temporary file
};

} // namespace PlugHost
