#include "data/system_error_text.h"

#include <cerrno>
#include <string>

namespace tallivo::data {
namespace {

struct Reason {
  int error;
  const char* text;
};

// The reasons a file or a stream meets, each errno the C library of either
// platform knows.
constexpr Reason kReasons[] = {
    {ENOENT, "文件或文件夹不存在"},
    {EACCES, "没有权限"},
    {EPERM, "操作不被允许"},
    {EEXIST, "文件已存在"},
    {EISDIR, "这是一个文件夹"},
    {ENOTDIR, "路径中有一项不是文件夹"},
    {ENOSPC, "磁盘空间已满"},
    {EROFS, "文件系统只读"},
    {EFBIG, "文件过大"},
    {EIO, "读写设备出错"},
    {ENAMETOOLONG, "文件名过长"},
    {ELOOP, "符号链接过多或循环"},
    {EMFILE, "打开的文件过多"},
    {ENFILE, "系统打开的文件过多"},
    {ENOMEM, "内存不足"},
    {EBUSY, "文件正被占用"},
    {EPIPE, "管道的另一端已关闭"},
    {EINVAL, "无效的参数或文件名"},
    {EXDEV, "不能跨磁盘移动文件"},
    {EAGAIN, "资源暂时不可用"},
    {EINTR, "操作被中断"},
    {ENXIO, "设备不存在或未就绪"},
    {ENODEV, "设备不存在"},
    {ESPIPE, "不能在管道或设备中定位"},
    {EBADF, "文件已关闭或无效"},
    {ENOTEMPTY, "文件夹不为空"},
    {ETXTBSY, "文件正被占用"},
#ifdef EDQUOT  // not in every C library (MinGW-w64 has none)
    {EDQUOT, "超出磁盘配额"},
#endif
};

}  // namespace

std::string SystemErrorText(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return reason.text;
  }
  return "系统错误（错误码 " + std::to_string(error) + "）";
}

}  // namespace tallivo::data
