/*
 * Turns the error of a failed call into a Chinese phrase by looking up its portable condition in
 * one table. The errno overload wraps its number in the generic category and passes it to the
 * std::error_code overload, so both give the same words for the same condition.
 */
#include "data/system_error.h"

#include <iterator>

namespace tallivo::data {
namespace {

struct ConditionText {
  std::errc condition;
  const char* text;
};
constexpr ConditionText kTexts[] = {
    {std::errc::no_such_file_or_directory, "文件或文件夹不存在"},
    {std::errc::permission_denied, "没有权限"},
    {std::errc::operation_not_permitted, "不允许此操作"},
    {std::errc::read_only_file_system, "所在的文件系统只读"},
    {std::errc::no_space_on_device, "磁盘空间不足"},
    {std::errc::file_too_large, "文件过大"},
    {std::errc::is_a_directory, "是文件夹"},
    {std::errc::not_a_directory, "路径中有一项不是文件夹"},
    {std::errc::file_exists, "文件已存在"},
    {std::errc::directory_not_empty, "文件夹不是空的"},
    {std::errc::filename_too_long, "文件名过长"},
    {std::errc::too_many_symbolic_link_levels, "符号链接过多或循环"},
    {std::errc::too_many_files_open, "打开的文件过多"},
    {std::errc::too_many_files_open_in_system, "系统打开的文件过多"},
    {std::errc::device_or_resource_busy, "文件正被占用"},
    {std::errc::text_file_busy, "文件正被占用"},
    {std::errc::resource_unavailable_try_again, "资源暂时不可用"},
    {std::errc::broken_pipe, "管道的另一端已关闭"},
    {std::errc::io_error, "输入输出错误"},
    {std::errc::no_such_device, "设备不存在"},
    {std::errc::no_such_device_or_address, "设备不存在"},
    {std::errc::cross_device_link, "不能跨磁盘移动"},
    {std::errc::not_enough_memory, "内存不足"},
    {std::errc::invalid_argument, "参数无效"},
    {std::errc::bad_file_descriptor, "文件未打开"},
    {std::errc::interrupted, "操作被中断"},
    {std::errc::timed_out, "超时"},
};

}  // namespace

std::string SystemErrorText(int error) {
  return SystemErrorText(std::error_code(error, std::generic_category()));
}

std::string SystemErrorText(const std::error_code& error) {
  // Comparing conditions instead of raw values lets codes of other categories match: Windows code
  // 5, access denied, maps to permission_denied and gives "没有权限".
  const std::error_condition condition = error.default_error_condition();
  for (const ConditionText& entry : kTexts) {
    if (condition == entry.condition) return entry.text;
  }
  // The number is the code as it came in, not the mapped condition. Zero has no entry either, so a
  // success passed here reads "系统错误（代码 0）".
  return "系统错误（代码 " + std::to_string(error.value()) + "）";
}

}  // namespace tallivo::data
