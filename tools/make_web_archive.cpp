// Packs the transfer page's files into one of its zip archives, the same bytes from
// build to build: fixed entry times and modes, the files in the order given.
//
//   make_web_archive OUT.zip FOLDER FILE...

#include <minizip/zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.zip FOLDER FILE...\n", argv[0]);
        return 2;
    }
    zipFile archive = zipOpen64(argv[1], APPEND_STATUS_CREATE);
    if (!archive) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    zip_fileinfo info{};
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mday = 1;
    info.external_fa = 0100644u << 16;
    int status = 0;
    for (int i = 3; i < argc && status == 0; ++i) {
        const std::string path = std::string(argv[2]) + "/" + argv[i];
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            status = 1;
            break;
        }
        if (zipOpenNewFileInZip64(archive, argv[i], &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0) != ZIP_OK
            || zipWriteInFileInZip(archive, bytes.data(), unsigned(bytes.size())) != ZIP_OK
            || zipCloseFileInZip(archive) != ZIP_OK) {
            std::fprintf(stderr, "cannot write %s\n", argv[i]);
            status = 1;
        }
    }
    if (zipClose(archive, nullptr) != ZIP_OK)
        status = 1;
    if (status != 0)
        std::remove(argv[1]);
    return status;
}
